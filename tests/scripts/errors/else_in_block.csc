// ELSE belongs to an if or a case; alone in a block it is "error in statement".
begin
  writeln('x');
  else
end.

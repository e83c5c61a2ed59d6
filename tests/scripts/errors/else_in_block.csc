begin
  writeln('x');
  else
end.

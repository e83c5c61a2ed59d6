// The condition of an if is a boolean; an integer there is a type mismatch.
begin
  if 1 then writeln('x');
end.

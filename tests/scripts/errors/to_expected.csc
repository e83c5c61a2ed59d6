var i: integer;
begin
  for i := 1 do writeln('x');
end.

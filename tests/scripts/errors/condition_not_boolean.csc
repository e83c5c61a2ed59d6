begin
  if 1 then writeln('x');
end.

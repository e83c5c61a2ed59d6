begin
  if true do writeln('x');
end.

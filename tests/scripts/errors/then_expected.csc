// The condition of an if is followed by THEN.
begin
  if true do writeln('x');
end.

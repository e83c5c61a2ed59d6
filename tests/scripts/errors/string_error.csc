// A text literal closes on the line it opens.
begin
  writeln('never closed);
end.

begin
  writeln('never closed);
end.

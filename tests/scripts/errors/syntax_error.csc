begin
  writeln('a') ! 
end.

begin
  writeln('ran');
end

begin
  writeln('before');
  Frobnicate(1);
end.

// A call of a name nobody declared stops the run when it is reached.
begin
  writeln('before');
  Frobnicate(1);
end.

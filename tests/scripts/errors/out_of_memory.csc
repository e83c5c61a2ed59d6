procedure Dive(n: integer);
begin
  Dive(n + 1);
end;
begin
  Dive(0);
end.

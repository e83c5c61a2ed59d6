// Endless recursion reaches the nesting limit and stops the run with "out of memory".
procedure Dive(n: integer);
begin
  Dive(n + 1);
end;
begin
  Dive(0);
end.

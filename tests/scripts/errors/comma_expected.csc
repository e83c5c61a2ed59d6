procedure P(a, b: integer);
begin
end;
begin
  P(1; 2);
end.

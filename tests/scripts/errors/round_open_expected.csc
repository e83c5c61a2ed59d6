procedure P(a: integer);
begin
end;
begin
  P;
end.

procedure P(var v: integer);
begin
end;
begin
  P(5);
end.

const C = 5;
procedure P(var v: integer);
begin
end;
begin
  P(C);
end.

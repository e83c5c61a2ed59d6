// A call passes no more arguments than the procedure declares.
procedure P(a: integer);
begin
end;
begin
  P(1, 2);
end.

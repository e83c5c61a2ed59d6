// A procedure with parameters is called with its arguments in parentheses.
procedure P(a: integer);
begin
end;
begin
  P;
end.

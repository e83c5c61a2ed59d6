// A var parameter takes a variable; a constant is "variable expected".
const C = 5;
procedure P(var v: integer);
begin
end;
begin
  P(C);
end.

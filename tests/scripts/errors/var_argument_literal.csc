// A var parameter takes a variable; a literal is "identifier expected".
procedure P(var v: integer);
begin
end;
begin
  P(5);
end.

// A parameter may not take the name of a global variable.
var n: integer;
procedure P(n: integer);
begin
end;
begin end.

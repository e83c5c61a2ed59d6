// The body of a forward procedure repeats its parameters, names included.
procedure P(a: integer); forward;
procedure P(b: integer);
begin
end;
begin end.

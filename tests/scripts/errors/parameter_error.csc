procedure P(a: integer); forward;
procedure P(b: integer);
begin
end;
begin end.

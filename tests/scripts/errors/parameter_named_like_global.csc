var n: integer;
procedure P(n: integer);
begin
end;
begin end.

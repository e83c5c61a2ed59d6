var x: integer;
procedure x;
begin
end;
begin end.

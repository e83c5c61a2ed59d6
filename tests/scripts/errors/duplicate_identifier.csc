// A procedure may not take the name of a global variable.
var x: integer;
procedure x;
begin
end;
begin end.

// Statements are separated by ';'; a missing one is "error in expression".
var x, y: integer;
begin
  x := 1 y := 2;
end.

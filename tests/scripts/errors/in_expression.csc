// An operator needs an operand after it; a missing one is "error in expression".
var x: integer;
begin
  x := 1 +;
end.

// The body of a for loop may not assign the variable it counts with.
var i: integer;
begin
  for i := 1 to 3 do i := 5;
end.

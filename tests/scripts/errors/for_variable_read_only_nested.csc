// A loop inside a loop may not count with the same variable.
var i, total: integer;
begin
  total := 0;
  for i := 1 to 2 do
    for i := 1 to 2 do total := total + 1;
end.

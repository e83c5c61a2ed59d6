// An element of an array of arrays takes its indices one by one: a row out of range is refused
// before the next index is read, whatever that index holds.
var grid: array of array of integer; total: integer;

procedure Run;
begin
  SetArrayLength(grid, 1);
  total := grid[3, nobody];
end;

begin
  Run;
end.

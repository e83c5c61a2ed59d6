// Arrays of arrays in translated code: elements read and written through two and three
// indices (also as a[i, k]), a row resized and measured through its own index, rows of texts,
// an index out of range at each level, and a row passed by reference to a procedure that
// drops the array holding it (the row lives on until the call ends).
type
  TRow = array of integer;
  TGrid = array of TRow;

var grid: TGrid; cube: array of array of array of byte; names: array of array of string;

procedure Fill(var row: TRow; n: integer);
var k: integer;
begin
  SetArrayLength(row, n);
  for k := 0 to n - 1 do row[k] := k * n;
end;

procedure DropAll(var row: TRow);
begin
  SetArrayLength(grid, 0);
  row[0] := 77;
  Writeln('row kept while the call runs: ' + IntToStr(row[0]) + ' ' + IntToStr(GetArrayLength(row)));
end;

function Shrink: integer;
begin
  SetArrayLength(grid, 1);
  Result := 0;
end;

procedure Run;
var local: array of array of integer; i, j, sum: integer;
begin
  SetArrayLength(grid, 3);
  for i := 0 to 2 do Fill(grid[i], i + 2);
  sum := 0;
  for i := 0 to 2 do
    for j := 0 to GetArrayLength(grid[i]) - 1 do sum := sum + grid[i][j] + grid[i, j];
  Writeln('sum ' + IntToStr(sum));
  SetArrayLength(local, 2);
  SetArrayLength(local[1], 3);
  local[1][2] := 5;
  local[1, 0] := local[1][2] * 3;
  Writeln('local ' + IntToStr(local[1][0]) + ' ' + IntToStr(GetArrayLength(local[0])));
  SetArrayLength(cube, 2);
  SetArrayLength(cube[1], 2);
  SetArrayLength(cube[1][1], 2);
  cube[1][1][1] := 250;
  cube[1, 1, 0] := cube[1][1][1] + 10;
  Writeln('cube ' + IntToStr(cube[1][1][0]) + ' ' + IntToStr(cube[1, 1, 1]));
  SetArrayLength(names, 2);
  SetArrayLength(names[0], 2);
  names[0][0] := 'ab';
  names[0][1] := names[0][0] + 'cd';
  names[0][0] := names[0][0] + names[0][1];
  Writeln('names ' + names[0][0] + ' ' + names[0, 1]);
  try
    i := grid[3][0];
  except
    Writeln('outer: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  try
    grid[0][9] := 1;
  except
    Writeln('inner: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  try
    SetArrayLength(grid[5], 1);
  except
    Writeln('passed: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  try
    i := grid[2][Shrink];
  except
    Writeln('shrunk while read: ' + GetLastErrorAsString);
  end;
  SetArrayLength(grid, 2);
  Fill(grid[1], 2);
  DropAll(grid[1]);
  Writeln('after the call ' + IntToStr(GetArrayLength(grid)));
end;

begin
  Run;
  SetArrayLength(grid, 2);
  Fill(grid[0], 4);
  grid[0][3] := grid[0][2] + grid[0, 1];
  Writeln('main ' + IntToStr(grid[0][3]));
end.

// Arrays assigned from array constructors in translated code: each element takes the
// element type (a BYTE wraps), the new array replaces the old one whole (so an element may read
// the old one), texts and objects are elements too, and an element that fails leaves the old
// array as it was. Arrays of arrays take constructors of constructors, and a record's array
// field named in a with statement takes one as well.
type TItem = class public N: integer; end;
  TRow = array of integer;
  THolder = record Row: TRow; Count: integer; end;
var bytes: array of byte; names: array of string;

procedure Run;
var nums: array of integer; items: array of TItem; it: TItem; k, zero: integer;
begin
  bytes := [1, 2, 300];
  nums := [10, 20, 30];
  nums := [nums[2], nums[1] + bytes[2], nums[0]];
  names := ['a', 'b' + 'c'];
  it := TItem.Create;
  it.N := 7;
  items := [it, nil, it];
  Writeln(IntToStr(bytes[2]) + ' ' + IntToStr(nums[0]) + ' ' + IntToStr(nums[1]) + ' ' + names[1] + ' ' +
          IntToStr(GetArrayLength(items)) + ' ' + IntToStr(items[2].N));
  zero := 0;
  try
    nums := [1, 2 div zero];
  except
    Writeln('failed: ' + GetLastErrorAsString);
  end;
  for k := 0 to High(nums) do Writeln(IntToStr(nums[k]));
end;

procedure Nested;
var grid: array of TRow; words: array of array of string; h: THolder; spare: TRow; zero: integer;
begin
  grid := [[1, 2, 3], [4], [5, 6]];
  words := [['a', 'b'], ['c' + 'd']];
  Writeln(IntToStr(GetArrayLength(grid)) + ' ' + IntToStr(GetArrayLength(grid[0])) + ' ' +
          IntToStr(grid[2][1]) + ' ' + words[0][1] + words[1][0]);
  zero := 0;
  try
    grid := [[7], [8 div zero]];
  except
    Writeln('failed: ' + GetLastErrorAsString);
  end;
  Writeln(IntToStr(GetArrayLength(grid)) + ' ' + IntToStr(grid[1][0]));
  spare := [9, 10, 11];
  with h do Row := [7, 8];
  Writeln(IntToStr(GetArrayLength(h.Row)) + ' ' + IntToStr(h.Row[1]));
  with h do Row := spare;
  Writeln(IntToStr(GetArrayLength(h.Row)));
end;

begin
  Run;
  Nested;
end.

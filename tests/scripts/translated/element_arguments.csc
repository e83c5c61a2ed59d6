// Elements of arrays passed for var parameters in translated code: a plain value is lent out
// while the call runs and goes back to its array after it (the same element twice is one
// variable), a text element and a row's element too, an index out of range fails before the
// call, and an element whose array the callee empties is written to no array.
var nums: array of integer; texts: array of string; grid: array of array of byte;

procedure Add(var x: integer; n: integer);
begin
  x := x + n;
end;

procedure Swap(var x, y: integer);
var t: integer;
begin
  t := x;
  x := y;
  y := t;
end;

procedure Shout(var s: string);
begin
  s := UpperCase(s) + '!';
end;

procedure Bump(var b: byte);
begin
  b := b + 200;
end;

procedure Drop(var x: integer);
begin
  SetArrayLength(nums, 0);
  x := 99;
end;

procedure Run;
var local: array of integer; k: integer;
begin
  SetArrayLength(nums, 3);
  nums[1] := 5;
  Add(nums[1], 2);
  Add(nums[1], nums[1]);
  nums[0] := 1;
  Swap(nums[0], nums[1]);
  Swap(nums[2], nums[2]);
  SetArrayLength(local, 2);
  Add(local[1], 40);
  SetArrayLength(texts, 2);
  texts[1] := 'hi';
  Shout(texts[1]);
  Delete(texts[1], 1, 1);
  SetArrayLength(grid, 2);
  SetArrayLength(grid[1], 2);
  grid[1][1] := 100;
  Bump(grid[1][1]);
  for k := 0 to High(nums) do Writeln(IntToStr(nums[k]));
  Writeln(IntToStr(local[1]) + ' ' + texts[1] + ' ' + IntToStr(grid[1, 1]));
  try
    Add(nums[3], 1);
  except
    Writeln('beyond: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  Drop(nums[1]);
  Writeln('after the drop ' + IntToStr(GetArrayLength(nums)));
end;

begin
  Run;
end.

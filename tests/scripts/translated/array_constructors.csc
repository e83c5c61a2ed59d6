// Arrays assigned from array constructors in translated code: each element takes the
// element type (a BYTE wraps), the new array replaces the old one whole (so an element may read
// the old one), texts and objects are elements too, and an element that fails leaves the old
// array as it was.
type TItem = class public N: integer; end;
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

begin
  Run;
end.

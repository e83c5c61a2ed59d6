// LOW and HIGH of arrays in translated code: the first and last index of a global, local or
// held array as a LONGINT (an empty array's HIGH is -1, so a loop to it never runs); LOW, HIGH,
// PRED and SUCC of an enumeration give values of its type, and stepping past either end is
// "out of range".
type TColour = (Red, Green, Blue);
var arr: array of integer; grid: array of array of integer; i, s: integer; c: TColour;

procedure Run;
var k: integer; local, empty: array of string;
begin
  SetArrayLength(local, 3);
  for k := Low(arr) to High(arr) do s := s + arr[k];
  for k := 0 to High(local) do local[k] := IntToStr(k);
  for k := 0 to High(empty) do s := s + 1000000;
  s := s + High(grid[1]) * 100 + Low(local) + High(local) * 1000;
  Writeln(local[High(local)] + ' ' + IntToStr(High(empty)));
  c := Low(c);
  while c <> High(c) do
  begin
    c := Succ(c);
    s := s + Ord(c) * 10000;
  end;
  c := Pred(Pred(c));
  try
    c := Pred(c);
  except
    Writeln('before the first: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
end;

begin
  SetArrayLength(arr, 5);
  for i := 0 to 4 do arr[i] := i * i;
  SetArrayLength(grid, 2);
  SetArrayLength(grid[1], 7);
  Run;
  c := High(c);
  Writeln(IntToStr(s) + ' ' + IntToStr(Ord(c)) + ' ' + IntToStr(High(arr)));
end.

// Arrays of numbers, characters and booleans in a procedure's locals and `var` parameters:
// resized by the library, read and written by element, passed on, out of range when reached.
procedure Fill(var a: array of integer; n: integer);
var
  k: integer;
begin
  SetArrayLength(a, n);
  for k := 0 to n - 1 do
    a[k] := k * k;
end;

function Sum(var a: array of integer): integer;
var
  k: integer;
begin
  Result := 0;
  for k := 0 to GetArrayLength(a) - 1 do
    Result := Result + a[k];
end;

function CountPrimes(n: integer): integer;
var
  composite: array of boolean;
  i, j: integer;
begin
  SetArrayLength(composite, n + 1);
  Result := 0;
  for i := 2 to n do
    if not composite[i] then
    begin
      Result := Result + 1;
      j := i + i;
      while j <= n do
      begin
        composite[j] := true;
        j := j + i;
      end;
    end;
end;

procedure Squares;
var
  sq: array of integer;
  letters: array of char;
  k: integer;
  s: string;
begin
  Fill(sq, 10);
  SetArrayLength(letters, 3);
  for k := 0 to 2 do
    letters[k] := Chr(Ord('a') + sq[k + 1]);
  s := '';
  for k := 0 to 2 do
    s := s + letters[k];
  Writeln(IntToStr(Sum(sq)) + ' ' + s + ' ' + IntToStr(GetArrayLength(letters)));
  k := sq[10];
end;

begin
  Writeln(IntToStr(CountPrimes(100000)));
  Squares;
end.

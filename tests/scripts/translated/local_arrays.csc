// Arrays of numbers, characters, booleans and texts in a procedure's locals, in globals and in
// `var` parameters: resized by the library, read and written by element, passed on, read before
// a call that changes them, out of range when reached.
var
  words: array of string;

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

function Shrink: string;
begin
  SetArrayLength(words, 1);
  Result := '!';
end;

function Change: string;
begin
  words[0] := 'zz';
  Result := '?';
end;

procedure Texts;
var
  parts: array of string;
  k: integer;
  s: string;
begin
  SetArrayLength(parts, 4);
  for k := 0 to 3 do
    parts[k] := IntToStr(k * 7);
  for k := 1 to 3 do
    parts[k] := parts[k] + parts[k - 1];
  s := '';
  for k := 0 to 3 do
    if parts[k] <> '7' then s := s + parts[k] + ',';
  Writeln(s + ' ' + IntToStr(Length(parts[3])));
  SetArrayLength(words, 3);
  words[0] := 'ab';
  words[1] := words[0] + Change + words[0];
  Writeln(words[1]);
  words[2] := Shrink + 'x';
  Writeln(IntToStr(GetArrayLength(words)) + ' ' + words[0]);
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
  Texts;
  Squares;
end.

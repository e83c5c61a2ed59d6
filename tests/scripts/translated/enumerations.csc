// Enumerations in translated code: locals, globals, parameters, results, record fields and
// array elements of one type, compared and chosen by case; a comparison with another
// enumeration's value fails where it is reached.
type
  TColor = (Red, Green, Blue);
  TSize = (Small, Large);
  TBox = record
    C: TColor;
    N: integer;
  end;
var cs: array of TColor; g: TColor; b: TBox;
function Name(c: TColor): string;
begin
  case c of
    Red, Blue: Result := 'warm-ish';
    Green: Result := 'green';
  end;
  if c > Green then Result := Result + '+';
  if (c <> Red) and (c >= g) then Result := Result + '!';
end;
procedure Fill(n: integer);
var i: integer; c: TColor;
begin
  SetArrayLength(cs, n);
  c := Red;
  for i := 0 to n - 1 do
  begin
    cs[i] := c;
    if c = Blue then c := Red else if c = Red then c := Green else c := Blue;
  end;
  b.C := cs[n - 1];
  g := b.C;
  Writeln(Name(cs[1]) + ' ' + Name(g) + ' ' + IntToStr(Ord(g)));
end;
procedure Bad;
var s: TSize;
begin
  Writeln('before');
  s := Small;
  if s = Red then Writeln('no');
end;
begin
  Fill(5);
  Bad;
end.

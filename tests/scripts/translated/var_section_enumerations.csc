// An enumeration declared in a procedure's var section: its names are declared at the first
// call and found again at the next ones (before, a second call failed with "duplicate
// identifier"); code that names them after such a call finds them, translated or not.
procedure Paint(k: integer);
var
  c: (Red, Green, Blue);
  d: array of (Up, Down);
begin
  if k = 1 then c := Green else c := Blue;
  SetArrayLength(d, 2);
  d[1] := Down;
  if c = Green then Writeln('green') else Writeln('blue');
  if d[1] = Down then Writeln('down ' + IntToStr(Ord(Blue)));
end;

function Shade(k: integer): integer;
begin
  Paint(k);
  Result := Ord(Green) * 10 + Ord(Up);
end;

var i, total: integer;
begin
  Paint(1);
  Paint(2);
  total := 0;
  for i := 1 to 3 do
  begin
    Paint(i);
    total := total + Ord(Blue) + Shade(i);
  end;
  Writeln(IntToStr(total) + ' ' + IntToStr(Ord(Down)));
end.

// Arrays of variants and arrays of anything in translated code: built from constructors (each
// element keeps its own kind), elements read into expressions of any kind, assigned (a call in
// the value first), passed for `var` parameters and held in arrays of arrays; an empty element
// read gives "variant is nil" (caught), an index past the end "out of range" (caught), and a
// text where a number is wanted ends the run. Procedure values compare with NIL and each other
// by identity.
type
  TFunc = function(n: integer): integer;
  TItems = array of variant;
var
  any: array of const;
  rows: array of TItems;
  f, g: TFunc;
  total: integer;

function Twice(n: integer): integer; begin Result := n * 2; end;
function Thrice(n: integer): integer; begin Result := n * 3; end;

procedure Bump(var v: variant); begin v := v + 1; end;

function Grow(var items: TItems; n: integer): integer;
begin
  SetArrayLength(items, n);
  Result := n;
end;

procedure Run;
var
  items: TItems;
  k: integer;
  s: string;
begin
  any := [1, 'two', 3.5, true];
  if any[1] = 'two' then Writeln('text kept');
  s := any[1] + '!';
  Writeln(s + ' ' + FloatToStr(any[2] * 2) + ' ' + IntToStr(any[0] + 41));
  if any[3] and (any[0] < 2) then Writeln('boolean and number kept');
  items := [10, 'x', 2.25];
  Bump(items[0]);
  items[1] := items[1] + 'y' + IntToStr(Grow(items, 5));
  Writeln(IntToStr(items[0]) + ' ' + items[1] + ' ' + FloatToStr(items[2]));
  try
    k := items[4];
  except
    Writeln('empty element caught');
  end;
  try
    k := items[5];
  except
    Writeln('index past the end caught');
  end;
  rows := [[7, 'seven'], [11, 2]];
  Writeln(rows[0][1] + ' ' + IntToStr(rows[0][0] * rows[1][0]));
  rows[1][0] := 'changed';
  Writeln(rows[1][0] + ' ' + IntToStr(items[0]));
  for k := 0 to 1 do total := total + k * rows[1][1];
end;

procedure Compare;
begin
  if f = nil then Writeln('unset is nil');
  f := @Twice;
  g := @Thrice;
  if (f <> nil) and (f <> g) and not (nil = f) then Writeln('set differs');
  g := f;
  if g = f then Writeln('same routine ' + IntToStr(g^(4)));
end;

begin
  Run;
  Compare;
  Writeln(IntToStr(total));
  any := [1, 'one'];
  total := any[1] * 2;
end.

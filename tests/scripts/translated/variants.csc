// VARIANT locals and globals in translated code: a value of any number, boolean or text kind
// goes in and keeps its kind (a BYTE wraps as a BYTE), operators take the value held, NIL
// empties a variant, an empty one read gives "variant is nil" (caught), conditions and loop
// bounds take what a variant holds, and a text held where a number is wanted ends the run.
var g: variant; n: integer; s: string; b: byte; e: extended; ok: boolean;

procedure Swap(var x, y: variant);
var t: variant;
begin
  t := x;
  x := y;
  y := t;
end;

function Describe(k: integer): string;
var v, w: variant; c: char;
begin
  v := k;
  w := v * 2 + 1;
  c := 'x';
  if k > 1 then v := 'text ' + c else v := k > 0;
  Swap(v, w);
  Result := 'v=' + IntToStr(v) + ' w=';
  if k > 1 then Result := Result + w + ' ' else if w then Result := Result + 'true ';
end;

procedure Run;
var v, w: variant; k: integer;
begin
  v := 5;
  k := v;
  n := n + k;
  v := 'abc';
  s := v + 'd';
  w := v;
  s := s + w;
  b := 250;
  v := b;
  v := v + 10;
  b := v;
  n := n + b;
  g := 1.5;
  e := g * 2;
  v := true;
  ok := v;
  if v then n := n + 1000;
  v := 3;
  if v = 3 then n := n + 100;
  for k := 1 to v do n := n + 1;
  v := (v + 1) * 2;
  n := n + v;
  w := nil;
  try
    n := w;
  except
    Writeln('empty: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  try
    v := w + 1;
  except
    Writeln('empty operand: ' + GetLastErrorAsString);
  end;
  Writeln(IntToStr(n) + ' ' + s + ' ' + FloatToStr(e));
  Writeln(Describe(1) + Describe(2));
  v := 'seven';
  n := v;
  Writeln('never');
end;

begin
  Run;
end.

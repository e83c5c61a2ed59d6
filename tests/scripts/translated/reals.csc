// Procedures and loops on SINGLE, DOUBLE and EXTENDED values compute as anywhere else: a real
// left operand keeps its type, an integer one meets a real or '/' in EXTENDED, literals take
// the target's real type, and a '/' inside parentheses makes the value EXTENDED.
var
  samples: array of double;
  d: double;
  s: single;
  e: extended;
  i, n: integer;
  inside: boolean;

function Mean(count: integer): double;
var
  k: integer;
  sum: double;
begin
  sum := 0;
  for k := 0 to count - 1 do sum := sum + samples[k];
  Result := sum / count;
end;

function Escapes(x0, y0: double; limit: integer): integer;
var
  x, y, t: double;
begin
  x := 0.0;
  y := 0.0;
  Result := 0;
  while (Result < limit) and (x * x + y * y <= 4.0) do
  begin
    t := x * x - y * y + x0;
    y := 2.0 * x * y + y0;
    x := t;
    Result := Result + 1;
  end;
end;

function Tenth(v: single): single;
begin
  Result := v * 0.1;
end;

function Ratio(a, b: integer): extended;
begin
  Result := (a + 0.0) / b;
end;

function Parts(v: double): double;
begin
  Result := -(v / 3) * 3 + -v;
end;

function Half(v: integer): double;
begin
  Result := v / 2;
end;

// Each step rounds to SINGLE; the same sum in EXTENDED does not.
function SingleSteps(count: integer): extended;
var
  k: integer;
  acc: single;
begin
  acc := 0;
  for k := 1 to count do acc := acc + 1 / 3;
  Result := acc;
end;

function Mixed(a: integer; b: double): boolean;
begin
  Result := (a < b) and (b * 2 >= a) and not (a = b + 0.5) and (-b < a - 10);
end;

// Parentheses without '/' keep the left operand's type.
function Kept(x: single): extended;
begin
  Result := (x + 0.1) * 3;
end;

begin
  SetArrayLength(samples, 10);
  for i := 0 to 9 do samples[i] := i * 1.5 - 2;
  Writeln('mean ' + FloatToStr(Mean(10)));
  n := 0;
  for i := 0 to 399 do
    if Escapes((i mod 20) * 0.15 - 2.25, (i div 20) * 0.125 - 1.25, 40) = 40 then n := n + 1;
  Writeln('inside ' + IntToStr(n));
  s := Tenth(3);
  Writeln('single ' + FloatToStr(s));
  d := 0;
  for i := 1 to 10 do d := d + 0.1;
  inside := d = 1.0;
  if inside then Writeln('double sum is exactly one') else Writeln('double sum is not exactly one');
  e := 0;
  for i := 1 to 10 do e := e + 0.1;
  if e = 1.0 then Writeln('extended sum is exactly one') else Writeln('extended sum is not exactly one');
  Writeln('ratio ' + FloatToStr(Ratio(1, 3)));
  Writeln('parts ' + FloatToStr(Parts(2.5)));
  Writeln('half ' + FloatToStr(Half(7)));
  Writeln('single steps ' + FloatToStr(SingleSteps(30)));
  if Mixed(5, 5.25) then Writeln('mixed comparisons hold') else Writeln('mixed comparisons fail');
  if Mixed(5, 4.5) then Writeln('mixed comparisons hold') else Writeln('mixed comparisons fail');
  Writeln('kept ' + FloatToStr(Kept(1)));
  for i := 0 to 9 do samples[i] := -i;
  Writeln('integers into reals ' + FloatToStr(Mean(10)));
  i := 0;
  while d > 0.05 do
  begin
    d := d / 2;
    i := i + 1;
  end;
  Writeln('halvings ' + IntToStr(i));
  try
    Writeln(FloatToStr(Ratio(1, 0)));
  except
    Writeln('caught ' + IntToStr(GetLastErrorCode) + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  for i := 1 to 3 do d := i / (i - 3);
end.

// Procedures and loops on REAL and COMP values compute as anywhere else: each step on a REAL
// rounds to its six bytes; a COMP holds whole numbers, rounded to the nearest and kept within
// 64 bits, and its smallest value negated is itself; both meet integers and the other reals.
var
  r: real;
  c, big: comp;
  e: extended;
  i: integer;

function RealSum(count: integer): real;
var
  k: integer;
begin
  Result := 0;
  for k := 1 to count do Result := Result + 0.1;
end;

function ExtendedSum(count: integer): extended;
var
  k: integer;
begin
  Result := 0;
  for k := 1 to count do Result := Result + 0.1;
end;

function Third(v: real): real;
begin
  Result := v / 3;
end;

procedure Scale(var v: real; factor: comp);
begin
  v := v * factor - 0.05;
end;

function Rounded(v: extended): comp;
begin
  Result := v;
end;

function CompSteps(n: integer): comp;
var
  k: integer;
  acc: comp;
begin
  acc := 1;
  for k := 1 to n do acc := acc * 3 + 0.4;
  Result := acc;
end;

function Negated(v: comp): comp;
begin
  Result := -v;
end;

function Between(a: real; b: comp): boolean;
begin
  Result := (a < b) and (b - a > 0.25) and not (a = b) and (-a < b);
end;

begin
  e := RealSum(1000) - ExtendedSum(1000);
  Writeln('real steps differ ' + FloatToStr(e * 1000000000));
  Writeln('third ' + FloatToStr(Third(1)));
  r := 2.5;
  Scale(r, 4);
  Writeln('scaled ' + FloatToStr(r));
  Writeln('rounded ' + FloatToStr(Rounded(2.5)) + ' ' + FloatToStr(Rounded(3.5)) + ' ' +
    FloatToStr(Rounded(-7.6)));
  Writeln('comp steps ' + FloatToStr(CompSteps(30)));
  big := 1;
  for i := 1 to 63 do big := big * 2;
  Writeln('kept within 64 bits ' + FloatToStr(big));
  big := -big;
  big := big - 1;
  Writeln('smallest negated ' + FloatToStr(Negated(big)));
  if Between(1.5, 2) then Writeln('between holds') else Writeln('between fails');
  if Between(1.2, 3) then Writeln('between holds') else Writeln('between fails');
  c := 0;
  for i := 1 to 10 do c := c + i / 4;
  Writeln('comp sum ' + FloatToStr(c));
  r := 0;
  while r < 1 do r := r + 0.3;
  Writeln('real loop ' + FloatToStr(r));
  try
    Writeln(FloatToStr(Third(1) / (r - r)));
  except
    Writeln('caught ' + IntToStr(GetLastErrorCode) + ' at ' + IntToStr(GetLastErrorPosition));
  end;
end.

// Floating point on REAL, the usual Pascal real: a trapezoid rule for the integral of
// 4 / (1 + x * x) from 0 to 1 (pi), with a function and a var parameter on REAL values.
const Steps = 2000000;

function F(x: real): real;
begin
  Result := 4.0 / (1.0 + x * x);
end;

procedure Accumulate(var sum: real; x: real);
begin
  sum := sum + F(x);
end;

function Integral(n: integer): real;
var
  k: integer;
  h, sum: real;
begin
  h := 1.0 / n;
  sum := (F(0.0) + F(1.0)) / 2.0;
  for k := 1 to n - 1 do Accumulate(sum, k * h);
  Result := sum * h;
end;

begin
  Writeln('result ' + IntToStr(Trunc(Integral(Steps) * 100000)));
end.

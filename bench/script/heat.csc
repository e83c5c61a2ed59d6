// Heat flow along a rod: explicit steps over dynamic arrays of DOUBLE, neighbours read by
// index, a procedure per step, and Sqrt over the result.
const N = 2000; Steps = 500;
var u, next: array of double;

procedure Step(k: double);
var i: integer;
begin
  for i := 1 to N - 2 do
    next[i] := u[i] + k * (u[i - 1] - 2.0 * u[i] + u[i + 1]);
  for i := 1 to N - 2 do
    u[i] := next[i];
end;

var i, s: integer; total: double;
begin
  SetArrayLength(u, N);
  SetArrayLength(next, N);
  for i := 0 to N - 1 do
    if (i > N div 3) and (i < 2 * N div 3) then u[i] := 100.0 else u[i] := 0.0;
  for s := 1 to Steps do Step(0.25);
  total := 0.0;
  for i := 0 to N - 1 do total := total + Sqrt(u[i]);
  Writeln('heat ' + IntToStr(Round(total * 1000)) + ' ' + IntToStr(Round(u[N div 3] * 1000000)));
end.

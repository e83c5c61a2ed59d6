// Array indexing: reads and writes of elements.
const N = 100000;
var a: array of integer; i, k, total: integer;
begin
  SetArrayLength(a, N);
  for i := 0 to N - 1 do
    a[i] := (i * 31) mod 1000;
  total := 0;
  for k := 1 to 50 do
  begin
    for i := 1 to N - 1 do
      a[i] := (a[i - 1] + a[i] + k) mod 1000;
    total := (total + a[N - 1] + a[N div 2]) mod 1000003;
  end;
  Writeln('result ' + IntToStr(total));
end.

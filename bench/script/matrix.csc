// A product of two 150 x 150 integer matrices held as arrays of arrays (rows), then a checksum
// of the result.
const N = 150;
var a, b, c: array of array of integer; i, j, k, s, sum: integer;
begin
  SetArrayLength(a, N);
  SetArrayLength(b, N);
  SetArrayLength(c, N);
  for i := 0 to N - 1 do
  begin
    SetArrayLength(a[i], N);
    SetArrayLength(b[i], N);
    SetArrayLength(c[i], N);
    for j := 0 to N - 1 do
    begin
      a[i][j] := (i + j) mod 17;
      b[i][j] := (i * j) mod 13;
    end;
  end;
  for i := 0 to N - 1 do
    for j := 0 to N - 1 do
    begin
      s := 0;
      for k := 0 to N - 1 do s := s + a[i][k] * b[k][j];
      c[i][j] := s;
    end;
  sum := 0;
  for i := 0 to N - 1 do
    for j := 0 to N - 1 do sum := (sum + c[i][j] * (i + 1)) mod 1000003;
  Writeln('result ' + IntToStr(sum));
end.

// Sieve of Eratosthenes over a dynamic array of booleans.
const N = 1000000;
var composite: array of boolean; i, j, count: integer;
begin
  SetArrayLength(composite, N + 1);
  i := 2;
  while i * i <= N do
  begin
    if not composite[i] then
    begin
      j := i * i;
      while j <= N do
      begin
        composite[j] := true;
        j := j + i;
      end;
    end;
    i := i + 1;
  end;
  count := 0;
  for i := 2 to N do
    if not composite[i] then count := count + 1;
  Writeln('result ' + IntToStr(count));
end.

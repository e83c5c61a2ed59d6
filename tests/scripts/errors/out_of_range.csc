// An array index past the last element stops the run with "out of range".
var a: array of byte;
begin
  a := [1, 2, 3, 4, 5];
  writeln('five elements');
  a[5] := 1;
end.

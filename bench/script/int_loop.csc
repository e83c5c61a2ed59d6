// Integer arithmetic in a counted loop.
var i, total: integer;
begin
  total := 0;
  for i := 1 to 6000000 do
    total := (total + i * 7 + i mod 13 - i div 5) mod 1000003;
  Writeln('result ' + IntToStr(total));
end.

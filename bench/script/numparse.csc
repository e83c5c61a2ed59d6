// Number parsing: text lines of two numbers made with IntToStr and read back with StrToInt.
var i, p, a, b, total: integer; line: string;
begin
  total := 0;
  for i := 1 to 600000 do
  begin
    line := IntToStr(i * 7) + ' ' + IntToStr(i mod 1000 - 500);
    p := Pos(' ', line);
    a := StrToInt(Copy(line, 1, p - 1), 0);
    b := StrToInt(Copy(line, p + 1, 20), 0);
    total := (total + a + b) mod 1000003;
  end;
  Writeln('result ' + IntToStr(total));
end.

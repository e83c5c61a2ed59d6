// LOW and HIGH take enumerations and arrays only.
var s: string;
begin
  s := 'abc';
  writeln(IntToStr(LOW(s)));
end.

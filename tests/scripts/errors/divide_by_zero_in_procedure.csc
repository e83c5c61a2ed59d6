// In a procedure on integers, a div by zero is reported where its parenthesised expression ends.
function Ratio(a, b: integer): integer;
begin
  Result := a + (a div b) * 2;
end;
begin
  Writeln(IntToStr(Ratio(6, 3)));
  Writeln(IntToStr(Ratio(6, 0)));
end.

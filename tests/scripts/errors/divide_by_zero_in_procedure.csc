// An integer division by zero inside a procedure on integers is reported at the end of the
// expression in parentheses that divides.
function Ratio(a, b: integer): integer;
begin
  Result := a + (a div b) * 2;
end;
begin
  Writeln(IntToStr(Ratio(6, 3)));
  Writeln(IntToStr(Ratio(6, 0)));
end.

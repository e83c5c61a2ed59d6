// A statement of an if, for, while or with may end right at the until, except or finally of
// the block around it.
var
  x, i: integer;
begin
  x := 0;
  repeat if x < 5 then x := x + 1 until x >= 3;
  Writeln('repeat ' + IntToStr(x));
  repeat for i := 1 to 2 do x := x + 10 until True;
  Writeln('for ' + IntToStr(x));
  try if x > 0 then x := 7 except Writeln('not here') end;
  try x := x + 1 except end;
  Writeln('try ' + IntToStr(x));
  try while x < 9 do x := x + 1 finally Writeln('finally ' + IntToStr(x)) end;
  try if x > 0 then x := x div 0 except Writeln('caught') end;
  // Outside a repeat the until is still wrong.
  if x > 0 then x := 1 until
end.

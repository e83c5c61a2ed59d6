// A procedure may not change the global a for loop is counting with.
var i: integer;
procedure Bump;
begin
  i := i + 1;
end;
begin
  i := 0;
  Bump;
  Writeln(IntToStr(i));
  for i := 1 to 3 do Bump;
end.

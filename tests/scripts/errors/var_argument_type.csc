// A var parameter given a type's name is "variable expected" there.
procedure Nudge(var k: integer);
begin
  k := k + 1;
end;
procedure Run;
var n: integer;
begin
  n := 1;
  Nudge(n);
  Writeln(IntToStr(n));
  Nudge(integer);
end;
begin
  Run;
end.

// What a `var` parameter stands for is read-only while a loop runs on it: assigning it through
// the parameter is refused, as assigning the variable itself is (the run ends there); outside
// the loop it takes the value. A local passed on by reference is never read-only.
var g: integer;

procedure Twice(var y: integer);
begin
  y := y * 2;
end;

procedure Q(var x: integer);
var own: integer;
begin
  x := 7;
  x := x + 1;
  Writeln(IntToStr(g));
  own := 1;
  Twice(own);
  Writeln(IntToStr(own));
  for g := 1 to 3 do x := 5;
  Writeln('not reached');
end;

begin
  Q(g);
end.

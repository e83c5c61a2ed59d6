// A record passed by value takes an expression: a function's record result goes, and a token no
// operand starts with is "error in expression" there.
type TP = record X: integer; end;
function Norm(p: TP): integer;
begin
  Result := p.X;
end;
function Make: TP;
begin
  Result.X := 4;
end;
procedure Run;
var n: integer;
begin
  n := Norm(Make);
  Writeln(IntToStr(n));
  n := Norm(or);
end;
begin
  Run;
end.

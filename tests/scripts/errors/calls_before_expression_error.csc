// An expression that cannot be read fails where the walker finds it so, once the operands
// before that place (calls among them, also inside parentheses) have run.
function F(n: integer): integer;
begin
  Writeln('F ' + IntToStr(n));
  Result := n;
end;

procedure Run(late: boolean);
var x: integer;
begin
  Writeln('run');
  if late then x := F(1) + (F(2) * F(3) F(4));
end;

begin
  Run(false);
  Run(true);
end.

// A call's arguments before one that cannot be read are evaluated, calls among them, before
// the run fails there.
function F(n: integer): integer;
begin
  Writeln('F ' + IntToStr(n));
  Result := n;
end;

procedure Two(a, b: integer);
begin
  Writeln('never called');
end;

procedure Run(late: boolean);
begin
  Writeln('run');
  if late then Two(F(1) * 2, F(2) + Undeclared);
end;

begin
  Run(false);
  Run(true);
end.

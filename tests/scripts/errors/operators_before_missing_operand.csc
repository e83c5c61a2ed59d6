// An operand missing at the end of an expression: the operators before it are applied first,
// so a division by zero among them is the error.
function F(n: integer): integer;
begin
  Writeln('F ' + IntToStr(n));
  Result := n;
end;

procedure Run;
var x: integer;
begin
  try
    x := F(1) div F(0) + F(2) + ;
  except
    Writeln('caught: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  x := F(3) + F(4) * ;
end;

begin
  Run;
end.

// PRED, SUCC and ORD take a value worked out (a comparison, a negated number) with its kind's own
// type; one they do not take fails as the routine runs, after the value's calls.
function F(n: integer): integer;
begin
  Writeln('F ' + IntToStr(n));
  Result := n;
end;

procedure Run;
var b: boolean;
begin
  Writeln('run');
  b := Pred(F(1) > 0);
end;

begin
  Run;
end.

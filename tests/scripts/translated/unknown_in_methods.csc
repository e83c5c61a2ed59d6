// A name nobody declared, in a method or inside a with statement, fails only where it is
// reached: members of the object and of the with statement's entries are names it knows.
type
  TPoint = record
    X, Y: integer;
  end;
  TCounter = class
    Count: integer;
    procedure Step(late: boolean);
  end;

procedure TCounter.Step(late: boolean);
var p: TPoint;
begin
  Count := Count + 1;
  with p do begin
    X := Count;
    if late then Y := Missing + X;
  end;
  if Count > 5 then Undeclared := 1;
  Writeln('step ' + IntToStr(Count) + ' ' + IntToStr(p.X));
end;

var c: TCounter;
begin
  c := TCounter.Create;
  c.Step(false);
  c.Step(false);
  c.Step(true);
end.

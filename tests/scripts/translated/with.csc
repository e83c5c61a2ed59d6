// With statements in translated code: over local objects and records, nested, with several
// entries; members found before locals and globals of the same name; a method's own members
// after the entries; an object freed inside fails at its next member.
type
  TPoint = record
    X, Y: integer;
  end;
  TCounter = class
    Count: integer;
    Name: string;
    procedure Add(n: integer);
    function Twice: integer;
    procedure Mix(other: TCounter);
  end;

var Count: integer;

procedure TCounter.Add(n: integer);
begin
  Count := Count + n;
end;

function TCounter.Twice: integer;
begin
  Result := Count * 2;
end;

procedure TCounter.Mix(other: TCounter);
begin
  with other do
  begin
    Add(Twice);
    Name := Name + 'm';
  end;
  Count := Count + 1;
end;

procedure Run;
var c, d: TCounter; p: TPoint; i, X: integer;
begin
  c := TCounter.Create;
  d := TCounter.Create;
  X := 100;
  with c, p do
    for i := 1 to 4 do
    begin
      Add(i);
      X := X + Count;
      Y := i;
      Name := Name + IntToStr(Y);
    end;
  with d do Add(7);
  c.Mix(d);
  Writeln(IntToStr(c.Count) + ' ' + IntToStr(d.Count) + ' ' + c.Name + ' ' + d.Name + ' ' +
    IntToStr(p.X) + ' ' + IntToStr(p.Y) + ' ' + IntToStr(X) + ' ' + IntToStr(Count));
  with d do
  begin
    Free;
    Writeln('freed');
    Add(1);
  end;
end;

begin
  Count := 5;
  Run;
end.

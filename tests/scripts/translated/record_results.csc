// Records as function results in translated code: a record variable takes the result once
// the function is done, and keeps its old value when the function fails.
type
  TPoint = record
    X, Y: integer;
    Name: string;
  end;

var g: TPoint;

function Add(a, b: TPoint): TPoint;
begin
  Result.X := a.X + b.X;
  Result.Y := a.Y + b.Y;
  Result.Name := a.Name + b.Name;
end;

function Probe(k: integer): TPoint;
begin
  Result.X := g.X + k;
  if k > 3 then Result.Y := 10 div (k - k);
end;

procedure Run;
var p, q: TPoint; i: integer;
begin
  q.X := 1; q.Y := 2; q.Name := 'q';
  for i := 1 to 5 do
    p := Add(p, q);
  g := Add(p, p);
  Writeln(IntToStr(p.X) + ' ' + IntToStr(p.Y) + ' ' + p.Name + ' ' + IntToStr(g.X) + ' ' + g.Name);
  for i := 1 to 5 do
  begin
    g := Probe(i);
    Writeln(IntToStr(g.X) + ' ' + IntToStr(g.Y));
  end;
end;

begin
  Run;
end.

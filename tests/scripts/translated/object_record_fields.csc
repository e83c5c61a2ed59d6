// Fields of records that objects hold: read and assigned through the object, in its methods by
// their bare names, through elements of arrays of objects and through records inside records; a
// freed object is refused as its field is reached.
type
  TPoint = record X, Y: integer; end;
  TBox = record TopLeft: TPoint; Name: string; end;
  TShape = class
  public
    Pos: TPoint;
    Box: TBox;
    procedure MoveBy(dx, dy: integer);
    function Describe: string;
  end;

procedure TShape.MoveBy(dx, dy: integer);
begin
  Pos.X := Pos.X + dx;
  Pos.Y := Pos.Y + dy;
  Box.TopLeft.X := Pos.X * 10;
end;

function TShape.Describe: string;
begin
  Result := Box.Name + ' ' + IntToStr(Pos.X) + ',' + IntToStr(Pos.Y) + ' ' + IntToStr(Box.TopLeft.X);
end;

procedure Run;
var shapes: array of TShape; i, sum: integer; s: TShape;
begin
  SetArrayLength(shapes, 3);
  for i := 0 to 2 do
  begin
    shapes[i] := TShape.Create;
    shapes[i].Box.Name := 'shape' + IntToStr(i);
    shapes[i].MoveBy(i, 2 * i);
  end;
  sum := 0;
  for i := 0 to 2 do sum := sum + shapes[i].Pos.Y + shapes[i].Box.TopLeft.X;
  Writeln(IntToStr(sum) + ' ' + shapes[2].Describe);
  s := shapes[1];
  s.Pos.X := 100;
  Writeln(shapes[1].Describe);
  s.Free;
  try
    s.Pos.Y := 1;
  except
    Writeln('freed: ' + GetLastErrorAsString);
  end;
end;

begin
  Run;
end.

// Inside a with over a global object, a field of a record the object holds is looked up each time:
// once a call has made the global NIL, the name is found nowhere.
type
  TPoint = record X, Y: integer; end;
  TShape = class
  public
    Place: TPoint;
  end;
var g: TShape;
function Drop: integer;
begin
  g := nil;
  Result := 1;
end;
procedure Run;
begin
  g := TShape.Create;
  with g do
  begin
    Place.X := 5;
    Writeln(IntToStr(Place.X));
    Place.Y := Drop;
    Writeln(IntToStr(Place.Y));
  end;
end;
begin
  Run;
end.

// Arrays of objects in translated code: made and kept in a global array and in a procedure's
// own array, read back, compared, passed whole, their elements' methods and fields used; an
// element left empty fails at its member, and an index out of range where it is read.
type
  TShape = class
    Size: integer;
    constructor Make(s: integer);
    function Area: integer; virtual;
  end;
  TSquare = class(TShape)
    function Area: integer; override;
  end;

var shapes: array of TShape;

constructor TShape.Make(s: integer);
begin
  Size := s;
end;

function TShape.Area: integer;
begin
  Result := Size;
end;

function TSquare.Area: integer;
begin
  Result := Size * Size;
end;

function Total(var list: array of TShape): integer;
var i: integer;
begin
  Result := 0;
  for i := 0 to GetArrayLength(list) - 1 do
    if list[i] <> nil then Result := Result + list[i].Area;
end;

procedure Run;
var own: array of TShape; i, sum: integer; s: TShape;
begin
  SetArrayLength(shapes, 6);
  SetArrayLength(own, 6);
  for i := 0 to 5 do
  begin
    if i mod 2 = 0 then shapes[i] := TShape.Make(i) else shapes[i] := TSquare.Make(i);
    own[5 - i] := shapes[i];
  end;
  own[0] := nil;
  sum := 0;
  for i := 0 to 5 do
  begin
    s := own[i];
    if s = shapes[5 - i] then sum := sum + 1000;
    if s <> nil then sum := sum + s.Area + own[i].Size;
  end;
  Writeln(IntToStr(sum) + ' ' + IntToStr(Total(shapes)) + ' ' + IntToStr(Total(own)));
  own[3].Size := 10;
  Writeln(IntToStr(shapes[2].Area) + ' ' + IntToStr(own[3].Area));
  Writeln(IntToStr(own[0].Size));
end;

begin
  Run;
end.

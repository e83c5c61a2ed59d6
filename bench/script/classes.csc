// Virtual method calls on objects of two classes in a loop.
type
  TShape = class
  public
    Size: integer;
    function Area(k: integer): integer; virtual;
  end;
  TSquare = class(TShape)
  public
    function Area(k: integer): integer; override;
  end;
  TTriangle = class(TShape)
  public
    function Area(k: integer): integer; override;
  end;

function TShape.Area(k: integer): integer;
begin
  Result := 0;
end;

function TSquare.Area(k: integer): integer;
begin
  Result := (Size + k) * (Size + k);
end;

function TTriangle.Area(k: integer): integer;
begin
  Result := (Size + k) * Size div 2;
end;

var a, b: TShape; i, total: integer;
begin
  a := TSquare.Create;
  a.Size := 3;
  b := TTriangle.Create;
  b.Size := 5;
  total := 0;
  for i := 1 to 1000000 do
    total := (total + a.Area(i mod 100) + b.Area(i mod 50)) mod 1000003;
  a.Free;
  b.Free;
  Writeln('result ' + IntToStr(total));
end.

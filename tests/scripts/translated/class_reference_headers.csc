// A constructor called through a class reference whose classes' constructors of that name have
// different headers: the arguments are read as the header of the one found for the class held,
// and a reading that does not fit it fails there (for TOBJECT's own Create, which takes none).
type
  TShape = class
  public
    Name: string;
    constructor Create(s: string);
  end;
  TCircle = class(TShape)
  public
    Radius: integer;
    constructor Create(s: string; r: integer);
  end;
  TShapeClass = class of TShape;

constructor TShape.Create(s: string);
begin
  Name := s;
end;

constructor TCircle.Create(s: string; r: integer);
begin
  Name := s + ' circle';
  Radius := r;
end;

function Named(k: TShapeClass; s: string): TShape;
begin
  Result := k.Create(s + '!');
end;

function MakeRound(k: TShapeClass): TShape;
begin
  Result := k.Create('round', 2 * 3);
end;

procedure Run;
var kind: TShapeClass; s: TShape;
begin
  kind := TShape;
  s := Named(kind, 'plain');
  Writeln(s.Name);
  s := MakeRound(TCircle);
  Writeln(s.Name + ' ' + IntToStr(TCircle(s).Radius));
  kind := TObject;
  s := Named(kind, 'bare');
  Writeln('never');
end;

begin
  Run;
end.

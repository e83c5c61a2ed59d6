// Class references in translated code: a class named as a value goes into a `class of`
// variable when the classes are related (either way), objects are made through it by the
// constructor of the class it holds and tested and cast against it; an unset reference fails
// where the call starts (caught), and so does a class without that constructor (an ancestor the
// reference may hold), which ends the run.
type
  TAnimal = class
  public
    Name: string;
    constructor Named(s: string);
    function Sound: string; virtual;
  end;
  TDog = class(TAnimal)
  public
    function Sound: string; override;
  end;
  TAnimalClass = class of TAnimal;

var kind: TAnimalClass;

constructor TAnimal.Named(s: string);
begin
  Name := s;
end;

function TAnimal.Sound: string;
begin
  Result := '...';
end;

function TDog.Sound: string;
begin
  Result := 'woof';
end;

function Make(k: TAnimalClass; s: string): TAnimal;
begin
  Result := k.Named(s);
end;

procedure Run;
var a: TAnimal; local: TAnimalClass; i: integer;
begin
  kind := TDog;
  local := kind;
  for i := 1 to 2 do
  begin
    a := local.Named('rex' + IntToStr(i));
    Writeln(a.Name + ' ' + a.Sound);
    local := TAnimal;
  end;
  a := Make(TDog, 'fido');
  if a is kind then Writeln(a.Name + ' is a dog');
  a := a as kind;
  local := nil;
  try
    a := local.Named('none');
  except
    Writeln('unset: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  local := TObject;
  a := local.Named('plain');
  Writeln('never');
end;

begin
  Run;
end.

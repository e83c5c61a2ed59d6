// Classes: fields, methods, dispatch, properties, constructors and TOBJECT; private stays inside.
// Inside a method its own name calls it again: methods give their result through Result.
type
  TAnimal = class
  private
    FName: string;
    FLegs: integer;
    function GetLegs: integer;
    procedure SetLegs(n: integer);
  public
    constructor Create(aName: string);
    function Speak: string; virtual;
    function Plain: string;
    property Name: string read FName write FName;
    property Legs: integer read GetLegs write SetLegs;
    property Tag: string read FName;
  end;
  TDog = class(TAnimal)
  public
    function Speak: string; override;
    function Plain: string;
    function Both: string;
  end;
  TPuppy = class(TDog)
    function Speak: string; override;
  end;
  TAnimalClass = class of TAnimal;

var a, b: TAnimal; d: TDog; kind: TAnimalClass; s: string;

constructor TAnimal.Create(aName: string);
begin
  FName := aName;
  FLegs := 4;
end;

function TAnimal.GetLegs: integer;
begin
  Result := FLegs;
end;

procedure TAnimal.SetLegs(n: integer);
begin
  if n >= 0 then FLegs := n;
end;

function TAnimal.Speak: string;
begin
  Result := '...';
end;

function TAnimal.Plain: string;
begin
  Result := 'animal';
end;

function TDog.Speak: string;
begin
  Result := 'Woof from ' + Name;
end;

function TDog.Plain: string;
begin
  Result := 'dog';
end;

function TDog.Both: string;
begin
  Result := inherited Speak + ' / ' + Speak;
end;

function TPuppy.Speak: string;
begin
  Result := 'Yip';
end;

procedure Check(ok: boolean; name: string);
begin
  if ok then writeln(name + ' ok') else writeln(name + ' FAILED');
end;

begin
  a := TDog.Create('Rex');
  writeln(a.Speak);
  Check(a.Plain = 'animal', 'non-virtual methods follow the declared class');
  Check(a.Name = 'Rex', 'property read through a field');
  a.Name := 'Max';
  Check(a.Name = 'Max', 'property written through a field');
  Check(a.Legs = 4, 'property read through a getter');
  a.Legs := 3;
  Check(a.Legs = 3, 'property written through a setter');
  a.Legs := -1;
  Check(a.Legs = 3, 'the setter decides');
  b := a;
  b.Name := 'Shared';
  Check(a.Name = 'Shared', 'object values share the instance');
  Check(a is TDog, 'is');
  Check(a is TAnimal, 'is an ancestor');
  d := a as TDog;
  writeln(d.Both);
  Check(d.ClassName = 'TDOG', 'ClassName');
  Check(d.ClassNameIs('tanimal'), 'ClassNameIs of an ancestor');
  writeln(d.GetAncestors);
  kind := TPuppy;
  b := kind.Create('Bit');
  writeln(b.Speak);
  with b do writeln(Name + ' has ' + Tag);
  b.Free;
  try
    b.Free;
  except
    writeln('second Free: class already freed');
  end;
  try
    s := b.Name;
  except
    writeln('member of a freed object: class already freed');
  end;
  b := nil;
  Check(b = nil, 'nil object');
  try
    b.Name := 'x';
  except
    writeln('member of an unset object: class is not created');
  end;
  s := a.FName;
end.

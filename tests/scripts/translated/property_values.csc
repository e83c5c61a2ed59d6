// Properties given values that make calls: objects made as they are assigned, procedure values
// and class references, and a call in the value that frees the object being written to.
type
  TNotify = procedure(n: integer);
  TPart = class
    Name: string;
  end;
  TPartClass = class of TPart;
  TMachine = class
  private
    FPart: TPart;
    FCount: integer;
    FOnTick: TNotify;
    FKind: TPartClass;
    procedure SetCount(n: integer);
  public
    property Part: TPart read FPart write FPart;
    property Count: integer read FCount write SetCount;
    property OnTick: TNotify read FOnTick write FOnTick;
    property Kind: TPartClass read FKind write FKind;
  end;

var m: TMachine;

procedure TMachine.SetCount(n: integer);
begin
  FCount := n * 10;
end;

procedure Tick(n: integer);
begin
  Writeln('tick ' + IntToStr(n));
end;

function Made(name: string): TPart;
begin
  Result := TPart.Create;
  Result.Name := name;
end;

function FreeMachine(n: integer): integer;
begin
  m.Free;
  Result := n;
end;

procedure Run;
var p: TPart; t: TNotify; c: TPartClass;
begin
  m := TMachine.Create;
  m.Part := TPart.Create;
  p := m.Part;
  p.Name := 'made';
  Writeln(p.Name);
  m.Part := Made('from a function');
  p := m.Part;
  Writeln(p.Name);
  m.Count := Length(p.Name);
  Writeln(IntToStr(m.Count));
  m.OnTick := @Tick;
  t := m.OnTick;
  t^(3);
  m.Kind := TPart;
  c := m.Kind;
  p := c.Create;
  p.Name := 'through the class';
  Writeln(p.Name);
  try
    m.Count := FreeMachine(4);
  except
    Writeln('writer: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  m := TMachine.Create;
  try
    m.Part := Made('x' + IntToStr(FreeMachine(1)));
  except
    Writeln('field: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
end;

begin
  Run;
end.

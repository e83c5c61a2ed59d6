// Properties in translated code: read and written through fields and through methods, from
// outside and bare inside methods, a reader whose class is overridden (not dispatched), a
// value converted on its way to the field, a freed object, and a reader failing with a
// "parameter error", which reaches the caller as a "type mismatch".
type
  TBase = class
    function GetBroken(k: integer): integer;
  end;
  TGauge = class(TBase)
  private
    FLevel: integer;
    FName: string;
    FRatio: double;
    FSmall: byte;
    function GetDouble: integer; virtual;
    function GetBroken: integer;
    procedure SetLevel(v: integer);
  public
    property Level: integer read FLevel write SetLevel;
    property Name: string read FName write FName;
    property Ratio: double read FRatio write FRatio;
    property Small: byte read FSmall write FSmall;
    property Double: integer read GetDouble;
    property Broken: integer read GetBroken;
    procedure Step;
  end;
  TBig = class(TGauge)
  private
    function GetDouble: integer; override;
  end;

function TGauge.GetDouble: integer;
begin
  Result := FLevel * 2;
end;

function TBase.GetBroken(k: integer): integer;
begin
  Result := k;
end;

// Its ancestor wants a parameter it does not have: a "parameter error".
function TGauge.GetBroken: integer;
begin
  inherited;
  Result := 1;
end;

function TBig.GetDouble: integer;
begin
  Result := -1;
end;

procedure TGauge.SetLevel(v: integer);
begin
  if v > 100 then v := 100;
  FLevel := v;
  FName := FName + '.';
end;

procedure TGauge.Step;
begin
  Level := Level + 7;
  Name := Name + '+';
  Ratio := Level / 4;
end;

procedure Run;
var g: TGauge; b: TBig; i: integer;
begin
  g := TGauge.Create;
  b := TBig.Create;
  for i := 1 to 20 do
  begin
    g.Step;
    b.Level := b.Level + i;
  end;
  g.Small := 250 + 10;
  Writeln(IntToStr(g.Level) + ' ' + g.Name + ' ' + FloatToStr(g.Ratio) + ' ' + IntToStr(g.Small));
  Writeln(IntToStr(g.Double) + ' ' + IntToStr(b.Double) + ' ' + IntToStr(b.Level));
  g.Free;
  try
    i := g.Level;
  except
    Writeln('freed ' + IntToStr(GetLastErrorCode));
  end;
  i := b.Broken;
end;

begin
  Run;
end.

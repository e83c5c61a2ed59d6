// with over global objects and over objects held in fields: a field's variable is looked at
// whenever a name is, a property's object is the one it gave as the statement started.
type
  TPart = class
    Serial: integer;
    procedure Stamp(n: integer);
  end;
  TMachine = class
  private
    FSpare: TPart;
  public
    Main: TPart;
    property Spare: TPart read FSpare write FSpare;
  end;

var m: TMachine; p, q: TPart;

procedure TPart.Stamp(n: integer);
begin
  Serial := Serial * 10 + n;
end;

procedure SwapMain;
begin
  m.Main := q;
end;

procedure DropGlobal;
begin
  p := nil;
end;

procedure Run;
var k: integer;
begin
  m := TMachine.Create;
  p := TPart.Create;
  q := TPart.Create;
  m.Main := p;
  m.Spare := p;
  for k := 1 to 3 do
    with m.Main do Stamp(k);
  Writeln(IntToStr(p.Serial));
  with m.Main do begin
    SwapMain;
    Stamp(7);
  end;
  Writeln(IntToStr(p.Serial) + ' ' + IntToStr(q.Serial));
  with m.Spare do begin
    m.Spare := q;
    Stamp(8);
  end;
  Writeln(IntToStr(p.Serial) + ' ' + IntToStr(q.Serial));
  with p do begin
    Serial := 1;
    p := q;
    Stamp(2);
  end;
  Writeln(IntToStr(q.Serial));
  m.Main := nil;
  try
    with m.Main do Stamp(1);
  except
    Writeln('nil field: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  m.Main := TPart.Create;
  try
    with m.Main do begin Free; Stamp(1); end;
  except
    Writeln('freed field: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  m.Free;
  try
    with m.Spare do Stamp(1);
  except
    Writeln('freed holder: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  p := TPart.Create;
  with p do begin
    DropGlobal;
    Serial := 3;
  end;
end;

begin
  Run;
end.

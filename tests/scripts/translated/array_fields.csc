// Arrays held in fields of objects: read, written, resized, passed and assigned whole from the
// methods and from outside, arrays of texts and of arrays among them, and objects freed or
// missing meanwhile.
type
  TBuffer = class
  private
    FData: array of integer;
    FCount: integer;
  public
    Names: array of string;
    Grid: array of array of byte;
    constructor Create(size: integer);
    procedure Add(v: integer);
    function Sum: integer;
    function Last: integer;
    function Size: integer;
    procedure Shape(rows, columns: integer);
    procedure Refill(freeing: boolean);
  end;

var b, gone: TBuffer;

constructor TBuffer.Create(size: integer);
begin
  SetArrayLength(FData, size);
  SetArrayLength(Names, 2);
end;

procedure TBuffer.Add(v: integer);
begin
  if FCount = GetArrayLength(FData) then SetArrayLength(FData, FCount * 2 + 1);
  FData[FCount] := v;
  FCount := FCount + 1;
end;

function TBuffer.Sum: integer;
var i: integer;
begin
  Result := 0;
  for i := LOW(FData) to HIGH(FData) do Result := Result + FData[i];
end;

function TBuffer.Last: integer;
begin
  Result := FData[FCount - 1];
end;

function TBuffer.Size: integer;
begin
  Result := GetArrayLength(FData);
end;

procedure TBuffer.Shape(rows, columns: integer);
var r: integer;
begin
  SetArrayLength(Grid, rows);
  for r := 0 to rows - 1 do SetArrayLength(Grid[r], columns);
end;

function FreeIt: integer;
begin
  gone.Free;
  Result := 0;
end;

procedure TBuffer.Refill(freeing: boolean);
var spare: array of integer;
begin
  FData := [7, 8, 9];
  FCount := 3;
  Grid := [[1], [2, 3]];
  spare := [4, 5];
  if freeing then Names := [IntToStr(FreeIt), 'z'] else FData := spare;
end;

procedure Run;
var k: integer;
begin
  b := TBuffer.Create(2);
  for k := 1 to 10 do b.Add(k * k);
  Writeln(IntToStr(b.Sum) + ' ' + IntToStr(b.Last) + ' ' + IntToStr(b.Size));
  b.Names[0] := 'first';
  b.Names[1] := b.Names[0] + ' and second';
  Writeln(b.Names[1]);
  b.Shape(2, 3);
  b.Grid[1][2] := 250;
  b.Grid[1, 2] := b.Grid[1][2] + 10;
  Writeln(IntToStr(b.Grid[1][2]));
  try
    Writeln(b.Names[2]);
  except
    Writeln('beyond: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  gone := TBuffer.Create(1);
  gone.Names[0] := 'x';
  try
    gone.Names[FreeIt] := 'lost';
    Writeln('written to a freed object''s array');
  except
    Writeln('freed in the index: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  try
    Writeln(gone.Names[0]);
  except
    Writeln('freed: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  gone := TBuffer.Create(1);
  gone.Names[0] := IntToStr(FreeIt);
  Writeln('value freed the object');
  gone := nil;
  try
    gone.Names[0] := 'nil';
  except
    Writeln('nil: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  b.Refill(false);
  with b do Names := ['w'];
  Writeln(IntToStr(b.Sum) + ' ' + IntToStr(b.Size) + ' ' + IntToStr(b.Grid[1][1]) + ' ' + b.Names[0]);
  gone := TBuffer.Create(1);
  gone.Refill(true);
  Writeln('refilled a freed object');
  b.Free;
  try
    b.Add(1);
  except
    Writeln('method of a freed object: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
end;

begin
  Run;
end.

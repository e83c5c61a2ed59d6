// Arrays held in records in translated code: elements of an array field of a global or a
// local record read and written (also through with and through nested records and arrays of
// arrays), the field resized and measured by reference, a record holding arrays copied whole
// into one held in a global record, and an index out of range reported.
type
  TFrame = record
    Id: integer;
    Data: array of byte;
    Rows: array of array of integer;
  end;
  TPacket = record
    Head: TFrame;
    Names: array of string;
  end;

var g: TPacket;

function Sum(const f: TFrame): integer;
var k: integer;
begin
  Result := 0;
  for k := 0 to High(f.Data) do Result := Result + f.Data[k];
end;

procedure Run;
var local: TFrame; k: integer;
begin
  SetArrayLength(local.Data, 4);
  for k := 0 to GetArrayLength(local.Data) - 1 do local.Data[k] := k * 100;
  Writeln('local ' + IntToStr(local.Data[3]) + ' ' + IntToStr(Sum(local)));
  SetArrayLength(g.Head.Data, 3);
  g.Head.Data[2] := 7;
  with g.Head do
  begin
    Data[0] := Data[2] + 1;
    SetArrayLength(Rows, 2);
    SetArrayLength(Rows[1], 2);
    Rows[1][1] := 42;
  end;
  SetArrayLength(g.Names, 2);
  g.Names[1] := 'second';
  g.Names[0] := g.Names[1] + '!';
  Writeln('global ' + IntToStr(g.Head.Data[0]) + ' ' + IntToStr(g.Head.Rows[1, 1]) + ' ' + g.Names[0] +
          ' ' + IntToStr(Sum(g.Head)));
  local.Id := 5;
  g.Head := local;
  local.Data[3] := 1;
  Writeln('copied ' + IntToStr(g.Head.Id) + ' ' + IntToStr(g.Head.Data[3]) + ' ' + IntToStr(local.Data[3]));
  try
    local.Data[4] := 1;
  except
    Writeln('out: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
end;

begin
  Run;
end.

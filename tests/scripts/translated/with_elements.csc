// with over elements of arrays of records and of objects: the element is found once as the
// statement starts and held while it runs, whatever its statement does to the array.
type
  TPoint = record
    X, Y: integer;
  end;
  TCounter = class
    Count: integer;
    Name: string;
    procedure Bump;
  end;

procedure TCounter.Bump;
begin
  Count := Count + 1;
end;

var
  points: array of TPoint;
  counters: array of TCounter;
  Total: integer;

procedure Shrink;
begin
  SetArrayLength(points, 1);
end;

procedure Forget(k: integer);
begin
  counters[k] := nil;
end;

procedure Records;
var i: integer; local: array of TPoint;
begin
  SetArrayLength(points, 4);
  for i := 0 to 3 do
    with points[i] do begin
      X := i;
      Y := X * 10;
    end;
  with points[3], points[2] do Writeln(IntToStr(X) + ' ' + IntToStr(Y));
  SetArrayLength(local, 2);
  with local[1] do begin X := 7; Y := 8; end;
  Writeln(IntToStr(local[1].X + local[1].Y));
  i := 0;
  while i < 4 do begin
    with points[i] do begin
      i := i + 1;
      if X = 1 then continue;
      if X = 2 then break;
      Y := -1;
    end;
  end;
  Writeln(IntToStr(i) + ' ' + IntToStr(points[0].Y) + ' ' + IntToStr(points[1].Y));
  with points[3] do begin
    Shrink;
    X := 99;
    Writeln('held after the array shrank: ' + IntToStr(X));
  end;
  Writeln(IntToStr(GetArrayLength(points)));
  try
    with points[5] do X := 1;
  except
    Writeln('beyond: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
end;

function FirstNamed: integer;
var k: integer;
begin
  Result := -1;
  for k := 0 to GetArrayLength(counters) - 1 do
    with counters[k] do
      if Name <> '' then begin
        Result := k;
        Exit;
      end;
end;

procedure Objects;
var k: integer;
begin
  SetArrayLength(counters, 3);
  for k := 0 to 2 do counters[k] := TCounter.Create;
  for k := 0 to 2 do
    with counters[k] do begin
      Bump;
      Bump;
      Count := Count + k;
    end;
  counters[1].Name := 'one';
  Writeln(IntToStr(counters[2].Count) + ' ' + IntToStr(FirstNamed));
  with counters[0] do begin
    counters[0] := counters[2];
    Bump;
  end;
  Writeln(IntToStr(counters[0].Count));
  try
    with counters[1] do begin Free; Bump; end;
  except
    Writeln('freed inside: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  try
    with counters[1] do Bump;
  except
    Writeln('freed: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  counters[1] := nil;
  try
    with counters[1] do Bump;
  except
    Writeln('nil: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  counters[1] := TCounter.Create;
  with counters[1] do begin
    Forget(1);
    Count := 5;
  end;
end;

begin
  Records;
  Objects;
end.

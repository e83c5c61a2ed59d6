// Elements of arrays of records assigned whole: from and to record variables and other
// elements, each a copy of its own; an element out of range fails before anything is copied.
type
  TRec = record Key: string; Value: integer; end;

procedure Sort(var items: array of TRec);
var i, j: integer; t: TRec;
begin
  for i := 0 to GetArrayLength(items) - 2 do
    for j := 0 to GetArrayLength(items) - 2 - i do
      if items[j].Key > items[j + 1].Key then
      begin
        t := items[j];
        items[j] := items[j + 1];
        items[j + 1] := t;
      end;
end;

procedure Run;
var items: array of TRec; i: integer; s: string; r: TRec;
begin
  SetArrayLength(items, 4);
  for i := 0 to 3 do
  begin
    items[i].Key := Chr(Ord('d') - i) + IntToStr(i);
    items[i].Value := i * i;
  end;
  Sort(items);
  s := '';
  for i := 0 to 3 do s := s + items[i].Key + '=' + IntToStr(items[i].Value) + ' ';
  Writeln(s);
  r := items[0];
  items[0].Key := 'changed';
  items[1] := items[0];
  items[0].Value := 99;
  Writeln(r.Key + ' ' + items[1].Key + ' ' + IntToStr(items[1].Value) + ' ' + IntToStr(items[0].Value));
  try
    items[4] := r;
  except
    Writeln('target: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  try
    r := items[i + 1];
  except
    Writeln('source: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  Writeln(r.Key);
end;

begin
  Run;
end.

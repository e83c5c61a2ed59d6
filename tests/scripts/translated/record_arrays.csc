// Arrays of records kept by procedures in translated code: a local one filled, passed whole for
// `var`, its elements' fields read and assigned (also the value of a call that resizes the
// array: it goes where the field was found), an index out of range where it is read.
type
  TPoint = record
    X, Y: integer;
  end;

procedure Fill(var a: array of TPoint; n: integer);
var i: integer;
begin
  SetArrayLength(a, n);
  for i := 0 to n - 1 do
  begin
    a[i].X := i;
    a[i].Y := i * i;
  end;
end;

function Sum(var a: array of TPoint): integer;
var i: integer;
begin
  Result := 0;
  for i := 0 to GetArrayLength(a) - 1 do Result := Result + a[i].X + a[i].Y;
end;

function Shrink(var a: array of TPoint): integer;
begin
  SetArrayLength(a, 1);
  Result := 99;
end;

procedure Run;
var pts: array of TPoint; k: integer;
begin
  Fill(pts, 4);
  Writeln(IntToStr(Sum(pts)));
  pts[1].X := Sum(pts);
  Writeln(IntToStr(pts[1].X) + ' ' + IntToStr(GetArrayLength(pts)));
  pts[2].Y := Shrink(pts);
  Writeln(IntToStr(GetArrayLength(pts)) + ' ' + IntToStr(Sum(pts)));
  k := 3;
  pts[k].Y := 1;
  Writeln('not here');
end;

begin
  Run;
end.

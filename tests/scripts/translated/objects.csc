// Methods and fields in translated procedures and loops: virtual methods run the object's own
// override, a method's bare names are its object's members first, and a missing or freed
// object gives the same catchable error, bare or not.
type
  TShape = class
  private
    Hidden: integer;
  public
    Size: integer;
    Name: string;
    function Area(k: integer): integer; virtual;
    function Twice(k: integer): integer;
    procedure Grow(by: integer);
    procedure Drop;
  end;
  TSquare = class(TShape)
  public
    function Area(k: integer): integer; override;
  end;
  TBig = class(TSquare)
  public
    function Area(k: integer): integer; override;
  end;

var
  a, b, c, gone: TShape;
  Hidden, i, total: integer;
  all: array of TShape;

function TShape.Area(k: integer): integer;
begin
  Result := k;
end;

function TSquare.Area(k: integer): integer;
begin
  Result := Size * k;
end;

// TShape's private field is not a member here: the global of that name is.
function TBig.Area(k: integer): integer;
begin
  Result := 1000 + Size;
  Hidden := Hidden + 1;
end;

function TShape.Twice(k: integer): integer;
begin
  Hidden := Hidden + k;
  Result := Area(k) + Self.Area(k) + Hidden;
end;

procedure TShape.Grow(by: integer);
begin
  Size := Size + by;
  Name := Name + IntToStr(by);
end;

procedure TShape.Drop;
begin
  Free;
  Size := Size + 1;
end;

procedure Report(what: string);
begin
  Writeln(what + ': ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString + ' at ' +
    IntToStr(GetLastErrorPosition));
end;

procedure CallOnMissing;
begin
  total := total + gone.Area(1);
end;

// The index is read and checked before the element's object is.
procedure Elements(last: integer);
var
  k, j: integer;
begin
  for k := 1 to 3 do
    for j := 0 to last do
    begin
      total := total + all[j].Area(k) + all[j].Size;
      all[j].Size := all[j].Size + j;
      all[j].Name := all[j].Name + IntToStr(j);
      all[j].Grow(1);
    end;
  Writeln(IntToStr(total) + ' ' + all[2].Name + ' ' + IntToStr(all[1].Twice(2)));
end;

// Objects in locals and parameters, made by constructors, handed on and freed.
function Measure(s: TShape; k: integer): integer;
begin
  Result := s.Area(k) + s.Size;
end;

procedure Locals;
var
  s, t: TShape;
  q: TSquare;
  k, sum: integer;
begin
  sum := 0;
  for k := 1 to 1000 do
  begin
    q := TSquare.Create;
    q.Size := k mod 10;
    s := q;
    t := TBig.Create;
    sum := (sum + Measure(s, k) + Measure(t, 1) + t.Size) mod 100000;
    s.Free;
    t.Free;
  end;
  q := nil;
  Writeln(IntToStr(sum) + ' ' + IntToStr(Hidden));
end;

procedure Past(j: integer);
begin
  total := total + all[j].Area(1);
end;

procedure FieldOfFreed;
begin
  gone := TSquare.Create;
  gone.Free;
  gone.Size := 2;
end;

begin
  a := TShape.Create;
  b := TSquare.Create;
  c := TBig.Create;
  b.Size := 2;
  c.Name := 'c';
  total := 0;
  for i := 1 to 3 do
  begin
    total := total + a.Area(i) + b.Twice(i) + c.Area(i) + c.Twice(i);
    c.Grow(i);
    b.Size := b.Size + 1;
    a.Name := a.Name + c.Name;
  end;
  Writeln(IntToStr(total) + ' ' + a.Name + ' ' + IntToStr(Hidden) + ' ' + IntToStr(c.Size));
  for i := 1 to 100000 do
    total := (total + a.Area(i mod 7) + b.Area(i mod 5) + c.Area(i)) mod 1000003;
  Writeln(IntToStr(total) + ' ' + IntToStr(Hidden));
  SetArrayLength(all, 4);
  all[0] := TShape.Create;
  all[1] := TSquare.Create;
  all[2] := TBig.Create;
  Elements(2);
  Locals;
  try Elements(3); except Report('element that is no object'); end;
  try Past(4); except Report('element past the end'); end;
  try CallOnMissing; except Report('method of a missing object'); end;
  try FieldOfFreed; except Report('field of a freed object'); end;
  try c.Drop; except Report('bare field after Free'); end;
end.

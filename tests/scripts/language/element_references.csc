// An array element passed by reference stays that element while its array grows, and becomes a
// value of its own once the array drops it (shrunk, replaced or freed): later writes to it are
// lost, never a crash. Two references to one element are one variable.
type
  TInts = array of integer;
  THolder = class
  public
    Items: TInts;
    procedure Release;
  end;
var
  a, b: TInts;
  m: array of TInts;
  flags: array of boolean;
  halves: array of double;
  parts: array of word;
  holder: THolder;
  k, total: integer;

procedure Show(what: string; x: integer);
begin
  Writeln(what + ' ' + IntToStr(x));
end;

procedure Grow(var x: integer);
begin
  SetArrayLength(a, 10);
  x := 5;
end;

procedure Drop(var x: integer);
begin
  SetArrayLength(a, 1);
  x := 6;
  Show('dropped element keeps its value', x);
end;

procedure Replace(var x: integer);
begin
  a := [7, 7, 7];
  x := 8;
end;

// Reads the element by its index while a reference to it is written.
procedure Peek(var x: integer);
begin
  x := 11;
  Writeln('read by index ' + IntToStr(a[2]));
  a[2] := 12;
  Writeln('written by index ' + IntToStr(x));
end;

procedure CopyWhileHeld(var x: integer);
begin
  x := 13;
  b := a;
  x := 14;
end;

procedure Both(var x, y: integer);
begin
  x := 1;
  y := y + 1;
end;

procedure DropRows(var x: integer);
begin
  SetArrayLength(m, 0);
  x := 3;
end;

procedure FreeHolder(var x: integer);
begin
  holder.Free;
  x := 4;
end;

procedure Flip(var f: boolean);
begin
  f := not f;
end;

procedure Halve(var r: double);
begin
  r := r / 2;
end;

procedure THolder.Release;
begin
  FreeHolder(Items[1]);
end;

function Twice(const n: integer): integer;
begin
  Result := n * 2;
end;

// Every level holds a reference to an element while the levels below run.
procedure Deep(var x: integer; n: integer);
begin
  if n > 0 then Deep(a[n mod 3], n - 1);
  x := x + n;
end;

function ShrinkAndRegrow: integer;
begin
  SetArrayLength(a, 0);
  SetArrayLength(a, 3);
  Result := 9;
end;

function GrowTo(n: integer): integer;
begin
  SetArrayLength(a, n);
  Result := n;
end;

begin
  a := [1, 2, 3];
  Grow(a[2]);
  Show('grown array keeps the reference', a[2]);
  Drop(a[0]);
  a := [1, 2, 3];
  Drop(a[2]);
  SetArrayLength(a, 3);
  Show('shrunk and grown again', a[2]);
  Replace(a[2]);
  Show('replaced array', a[2]);
  Peek(a[2]);
  Show('after the call', a[2]);
  CopyWhileHeld(a[2]);
  Show('copy made while held', b[2]);
  Show('original after the copy', a[2]);
  Both(a[0], a[0]);
  Show('two references to one element', a[0]);
  SetArrayLength(parts, 3);
  DecodeDate(EncodeDate(2024, 5, 17), parts[0], parts[1], parts[2]);
  Writeln('host routine writes elements ' + IntToStr(parts[0]) + '-' + IntToStr(parts[1]) + '-' +
    IntToStr(parts[2]));
  DecodeDate(EncodeDate(2024, 5, 17), parts[1], parts[1], parts[1]);
  Show('three references to one element', parts[1]);
  Show('const element', Twice(a[1]));
  a := [0, 0, 0];
  Deep(a[0], 30);
  Show('nested references', a[0] * 10000 + a[1] * 100 + a[2]);

  m := [[1, 2], [3, 4]];
  DropRows(m[1][1]);
  Show('rows dropped', GetArrayLength(m));
  holder := THolder.Create;
  holder.Items := [1, 2];
  holder.Release;
  Writeln('owner freed');
  flags := [false, true];
  Flip(flags[0]);
  Flip(flags[1]);
  if flags[0] and not flags[1] then Writeln('booleans by reference');
  halves := [3.0];
  Halve(halves[0]);
  Writeln('doubles by reference ' + FloatToStr(halves[0]));

  // An element assigned from a call that changes the array: the value goes where the element
  // was found.
  a := [1, 2, 3];
  for k := 1 to 1 do a[2] := ShrinkAndRegrow;
  Show('assigned while dropped and regrown', a[2]);
  for k := 1 to 1 do a[2] := GrowTo(5);
  Show('assigned while grown', a[2] * 10 + GetArrayLength(a));
  a[2] := ShrinkAndRegrow;
  Show('the same outside a loop', a[2]);
  a[1] := GrowTo(4);
  Show('and grown outside a loop', a[1] * 10 + GetArrayLength(a));
  total := 0;
  for k := 0 to 3 do total := total + a[k];
  Show('sum', total);
end.

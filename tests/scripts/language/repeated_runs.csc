// Statements that run again and again give the same results every time: names, number
// literals, skipped branches and function results, whoever calls.
type
  TPoint = record
    x, y: integer;
  end;
  TCounter = class
    n: integer;
    function Bump(by: integer): integer;
  end;
var
  x, i, total: integer;
  b: byte;
  r: extended;
  p: TPoint;
  c: TCounter;
  s: string;

function Twice(k: integer): integer;
begin
  Result := k * 2;
end;

function Depth(n: integer): integer;
begin
  if n = 0 then
    Result := 0
  else if n mod 2 = 0 then
    Result := Depth(n - 1) + 1
  else
    Result := Depth(n - 1) + 10;
end;

function TCounter.Bump(by: integer): integer;
begin
  n := n + Twice(by);
  Result := n;
end;

procedure Scale(var v: byte);
begin
  v := v * 2 + 1;
end;

begin
  x := 100;
  total := 0;
  for i := 1 to 5 do
    total := total + Twice(i) + x;
  writeln('a function in a loop: ' + IntToStr(total));

  p.x := 7;
  p.y := 9;
  for i := 1 to 2 do
    with p do
      total := Twice(x) + y;
  writeln('a record field inside with: ' + IntToStr(total));

  writeln('alternating branches: ' + IntToStr(Depth(6)) + ' ' + IntToStr(Depth(5)));

  c := TCounter.Create;
  for i := 1 to 3 do
    total := c.Bump(i);
  writeln('a method calling a function: ' + IntToStr(total));
  c.Free;

  b := 0;
  for i := 1 to 9 do
    Scale(b);
  writeln('literals in the target''s width: ' + IntToStr(b));

  r := 0;
  for i := 1 to 4 do
    r := r + i / 2;
  writeln('integer literals in real arithmetic: ' + FloatToStr(r));

  s := '';
  for i := 1 to 4 do
    if i mod 2 = 0 then
      s := s + 'e'
    else if i = 3 then
      s := s + 'three'
    else
      s := s + 'o';
  writeln('skipped statements: ' + s);
end.

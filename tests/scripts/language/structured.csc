// Records, arrays, enumerations, variants, aliases and procedure values.
type
  TPoint = record x, y: integer; name: string end;
  TLine = record a, b: TPoint; end;
  TBytes = array of byte;
  TMatrix = array of array of integer;
  TColor = (red, green, blue);
  TCount = integer;
  TProc = procedure(var n: integer);
  TFunc = function(n: integer): integer;
var
  p, q: TPoint; line: TLine;
  a: array of byte; c: array of byte; t: TBytes;
  m: TMatrix; any: array of const;
  color: TColor;
  v, w: variant;
  count: TCount;
  proc: TProc; func: TFunc;
  i: integer; s: string;

procedure Check(ok: boolean; name: string);
begin
  if ok then writeln(name + ' ok') else writeln(name + ' FAILED');
end;

procedure Bump(var n: integer);
begin
  n := n + 1;
end;

procedure Empty(var x: array of byte);
begin
  x := [0];
end;

function Square(n: integer): integer;
begin
  Square := n * n;
end;

begin
  p.x := 1; p.y := 2; p.name := 'p';
  q := p;
  q.x := 10;
  Check((p.x = 1) and (q.x = 10) and (q.name = 'p'), 'records copy on assignment');
  line.a := p; line.b.y := 7;
  Check((line.a.y = 2) and (line.b.y = 7), 'nested records');

  a := [1, 2, 300];
  Check(a[2] = 44, 'array constructor takes the element type');
  c := a;
  c[0] := 9;
  Check((a[0] = 1) and (c[0] = 9), 'arrays copy on assignment');
  Empty(c);
  Check(c[0] = 0, 'two declarations of array of byte are one type');
  m := [[1, 2, 3], [4, 5, 6]];
  Check(m[1, 2] = 6, 'nested index with a comma');
  Check(m[1][0] = 4, 'nested index in brackets');
  any := [1, 'two', 3.5];
  Check(any[1] = 'two', 'array of const holds anything');
  try
    i := a[3];
  except
    writeln('index past the end is caught');
  end;
  try
    i := a[-1];
  except
    writeln('negative index is caught');
  end;

  color := green;
  Check(color = green, 'enumeration value');
  Check(red < blue, 'enumerations order by ordinal');
  Check(color <> blue, 'enumeration not equal');

  v := 5;
  i := v + 1;
  Check(i = 6, 'variant holding a number');
  v := 'x';
  s := v;
  Check(s = 'x', 'variant takes a new type');
  w := 'x';
  Check(v = w, 'variants compare by content');
  v := nil;
  try
    i := v;
  except
    writeln('empty variant is caught');
  end;

  count := 3;
  Check(count = 3, 'type alias');

  proc := @Bump;
  i := 1;
  proc^(i);
  Check(i = 2, 'procedure value called with ^');
  func := @Square;
  i := func^(4);
  Check(i = 16, 'function value');
  Check(func <> nil, 'assigned procedure value is not nil');
  func := nil;
  Check(func = nil, 'procedure value set to nil');
end.

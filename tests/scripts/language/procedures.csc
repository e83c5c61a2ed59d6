// Procedures, functions, parameters and locals.
var g, calls: integer; s: string;

procedure Later(n: integer); forward;

function Fact(n: integer): integer;
begin
  if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1);
end;

function ViaResult(n: integer): integer;
begin
  Result := n + 1;
  Result := Result * 2;
end;

function ReadsItsResult: integer;
begin
  ReadsItsResult := 3;
  ReadsItsResult := ReadsItsResult + 4;
end;

procedure AddTen(var v: integer);
begin
  v := v + 10;
end;

procedure Show(const t: string);
begin
  writeln('const parameter: ' + t);
end;

procedure ValueCopy(v: integer);
begin
  v := 99;
end;

procedure Fresh;
var local: integer;
begin
  if local = 0 then writeln('locals start empty');
  local := 5;
end;

procedure Hides;
var g: string;
begin
  g := 'local g';
  writeln(g);
end;

procedure EarlyExit;
begin
  writeln('before exit');
  exit;
  writeln('never');
end;

procedure NoArgs;
begin
  calls := calls + 1;
end;

procedure Later(n: integer);
begin
  writeln('forward body runs');
end;

function Add(a, b: integer; c: byte): integer;
begin
  Add := a + b + c;
end;

begin
  if Fact(5) = 120 then writeln('recursion');
  if ViaResult(4) = 10 then writeln('result variable');
  if ReadsItsResult = 7 then writeln('function name reads its result');
  g := 1;
  AddTen(g);
  if g = 11 then writeln('var parameter');
  s := 'text';
  Show(s);
  ValueCopy(g);
  if g = 11 then writeln('value parameter is a copy');
  Fresh;
  Fresh;
  Hides;
  if g = 11 then writeln('global untouched');
  EarlyExit;
  NoArgs;
  NoArgs();
  if calls = 2 then writeln('with and without parentheses');
  Later(1);
  if Add(1, 2, 300) = 47 then writeln('value arguments take the parameter type');
  exit;
  writeln('never: exit ends the main block');
end.

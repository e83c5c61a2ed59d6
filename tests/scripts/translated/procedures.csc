// Procedures on integers and booleans only give the values they give anywhere else: operators
// with wrap-around, prefixes, parentheses, loops, branches, exits, globals and calls of other
// procedures and host routines.
var
  g: integer;
  flag: boolean;

function Arith(a, b: integer): integer;
begin
  Result := a + b * 3 - a div b + a mod b - -b
end;

function Bits(a, b: integer): integer;
begin
  Result := a and b or a xor b shl 2 + a shr 1 + not a
end;

function Wraps(a: integer): integer;
begin
  Result := a * 65536 * 65536 + a * 2147483647 + (a + 2147483647)
end;

function Order(a, b: integer): integer;
var
  less, same: boolean;
begin
  less := a < b;
  same := (a = b) or (a <> a);
  Result := 0;
  if less and not same then Result := 1 else if same then Result := 2;
  if (a >= b) xor (a <= b) then Result := Result + 10;
  if less = (b > a) then Result := Result + 100;
end;

function Sum(n: integer): integer;
var
  i: integer;
begin
  Result := 0;
  for i := 1 to n do Result := Result + i;
  for i := n downto 1 do
  begin
    if i mod 2 = 0 then Result := Result - 1;
  end;
  // The control keeps its last value, or the end value when no round ran.
  Result := Result * 1000 + i;
  for i := 5 to 4 do Result := 0;
  Result := Result * 10 + i;
end;

function Collatz(n: integer): integer;
begin
  Result := 0;
  while n <> 1 do
  begin
    if n mod 2 = 0 then n := n div 2 else n := 3 * n + 1;
    Result := Result + 1;
  end;
end;

function FirstSquareOver(limit: integer): integer;
var
  k: integer;
begin
  k := 0;
  repeat
    k := k + 1;
    if k * k > limit then
    begin
      Result := k;
      Exit;
    end;
  until False;
  Result := -1;
end;

function Jumps(n: integer): integer;
var
  k, odd: integer;
begin
  k := 0;
  odd := 0;
  while True do
  begin
    k := k + 1;
    if k > n then break;
    if k mod 2 = 0 then continue;
    odd := odd + 1;
  end;
  for k := 1 to 100 do
  begin
    if k < 90 then continue else if k = 95 then break;
    odd := odd + 100;
  end;
  repeat
    odd := odd + 10000;
    if odd > 30000 then break;
  until False;
  Result := odd * 1000 + k;
end;

// A break outside a loop ends the procedure, as an exit would.
procedure Early;
begin
  g := 1;
  break;
  g := 2;
end;

procedure Count;
begin
  g := g + 1;
  if g > 2 then flag := True;
end;

function Fib(n: integer): integer;
begin
  if n < 2 then
    Result := n
  else
    Result := Fib(n - 1) + Fib(n - 2);
end;

function Gcd(a, b: integer): integer;
begin
  if b = 0 then Result := a else Result := Gcd(b, a mod b);
end;

function Zero: integer;
begin
  Result := Random(1) + Random(1);
end;

function Described(n: integer): string;
begin
  Result := 'n=' + IntToStr(n);
end;

function Mixed(n: integer): integer;
begin
  Result := Length(Described(n)) + Zero() + Zero;
end;

begin
  Writeln('arith ' + IntToStr(Arith(17, 5)) + ' ' + IntToStr(Arith(-17, 5)) + ' ' + IntToStr(Arith(17, -5)));
  Writeln('bits ' + IntToStr(Bits(12, 10)) + ' ' + IntToStr(Bits(-1, 3)));
  Writeln('wraps ' + IntToStr(Wraps(3)) + ' ' + IntToStr(Wraps(-2147483647 - 1)));
  Writeln('order ' + IntToStr(Order(1, 2)) + ' ' + IntToStr(Order(2, 2)) + ' ' + IntToStr(Order(3, 2)));
  Writeln('sum ' + IntToStr(Sum(10)) + ' ' + IntToStr(Sum(0)));
  Writeln('collatz ' + IntToStr(Collatz(27)));
  Writeln('square ' + IntToStr(FirstSquareOver(50)));
  g := 0;
  flag := False;
  Count; Count;
  if not flag then Writeln('not yet');
  Count;
  if flag then Writeln('count ' + IntToStr(g));
  Writeln('jumps ' + IntToStr(Jumps(7)));
  Early;
  Writeln('early ' + IntToStr(g));
  Writeln('fib ' + IntToStr(Fib(15)));
  Writeln('gcd ' + IntToStr(Gcd(1071, 462)));
  Writeln('mixed ' + IntToStr(Mixed(123)));
end.

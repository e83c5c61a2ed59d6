// Loops of the main block on integers and booleans count, branch and stop as any other loop:
// the control keeps its last value, errors inside are caught, and loops with other values or
// with break run as before. Exit in a loop ends the script.
var
  i, j, total: integer;
  done: boolean;
  s: string;
  a: array of integer;
  seen: array of boolean;

function Square(n: integer): integer;
begin
  Result := n * n;
end;

function SumOfA: integer;
var
  k: integer;
begin
  Result := 0;
  for k := 0 to 4 do Result := Result + a[k];
end;

// Shrinks the array while an element of it is being assigned.
function Shrink: integer;
begin
  SetArrayLength(a, 1);
  Result := 9;
end;

begin
  total := 0;
  for i := 1 to 10 do
    if i mod 3 = 0 then total := total + Square(i) else total := total - 1;
  Writeln('for ' + IntToStr(total) + ' ' + IntToStr(i));
  for i := 7 to 3 do total := 0;
  Writeln('no rounds ' + IntToStr(i));
  for i := 3 downto 1 do
    for j := i to 3 do total := total + j;
  Writeln('nested ' + IntToStr(total) + ' ' + IntToStr(j));
  done := False;
  i := 0;
  while not done do
  begin
    i := i + 1;
    done := i * i > 200;
  end;
  Writeln('while ' + IntToStr(i));
  repeat
    i := i - 4
  until i < 0;
  Writeln('repeat ' + IntToStr(i));
  try
    for i := 3 downto -3 do total := total div i;
  except
    Writeln('caught at ' + IntToStr(i));
  end;
  SetArrayLength(a, 5);
  SetArrayLength(seen, 5);
  for i := 0 to 4 do a[i] := i * i;
  for i := 4 downto 1 do a[i] := a[i] - a[i - 1];
  total := 0;
  for i := 0 to 4 do
  begin
    total := total * 10 + a[i];
    seen[i] := a[i] mod 3 = 0;
  end;
  Writeln('array ' + IntToStr(total) + ' ' + IntToStr(SumOfA));
  j := 0;
  for i := 0 to 4 do if seen[i] then j := j + 1;
  Writeln('seen ' + IntToStr(j));
  try
    for i := 0 to 5 do a[i] := 1;
  except
    Writeln('out of range at ' + IntToStr(i));
  end;
  for i := 3 to 3 do a[i] := Shrink;
  Writeln('shrunk ' + IntToStr(GetArrayLength(a)) + ' ' + IntToStr(a[0]));
  s := '';
  for i := 1 to 3 do s := s + IntToStr(i);
  Writeln('text ' + s);
  for i := 1 to 100 do
    if i = 4 then break;
  Writeln('break ' + IntToStr(i));
  i := 0;
  while True do
  begin
    i := i + 1;
    if i = 5 then Exit;
  end;
  Writeln('not here');
end.

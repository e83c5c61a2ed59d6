// Loops of the main block on integers and booleans count, branch and stop as any other loop:
// the control keeps its last value, errors inside are caught, and loops with other values or
// with break run as before. Exit in a loop ends the script.
var
  i, j, total: integer;
  done: boolean;
  s: string;

function Square(n: integer): integer;
begin
  Result := n * n;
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

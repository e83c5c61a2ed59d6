// A case statement in procedures and loops runs as anywhere else: every label of every arm is
// evaluated, the first arm that matches runs, a label takes the selector's type (300 is 44 for
// a BYTE), and a text label must be one character for a CHAR ("type mismatch" when reached).
var
  i, calls: integer;
  b: byte;
  line: string;

function Counted(v: integer): integer;
begin
  calls := calls + 1;
  Result := v;
end;

function Name(v: integer): string;
begin
  case v of
    1: Result := 'one';
    2, 3: Result := 'two or three';
    Counted(4), Counted(2): Result := 'four';
    5: ;
  else
    Result := 'other';
  end;
end;

function Kind(c: char): integer;
begin
  Result := 0;
  case c of
    'a', 'e', 'i', 'o', 'u': Result := 1;
    '0': begin Result := 2; Exit; end;
    ' ': Result := 3;
  end;
  Result := Result * 10;
end;

function Wrapped(v: byte): boolean;
begin
  case v of
    300: Result := true;
  else
    Result := false;
  end;
end;

function Flag(on: boolean): string;
begin
  case on of
    true: Result := 'on';
    false: Result := 'off';
  end;
end;

function Nested(x, y: integer): integer;
begin
  case x of
    0: case y of
         0: Result := 0;
       else
         Result := 1;
       end;
    1: Result := 10;
  else
    Result := -1;
  end;
end;

function TextLabel(c: char): integer;
begin
  Result := 0;
  case c of
    'x': Result := 1;
    'yz': Result := 2;
  end;
end;

begin
  for i := 0 to 6 do Writeln(IntToStr(i) + ' ' + Name(i));
  Writeln('label calls ' + IntToStr(calls));
  line := 'a0 x';
  for i := 1 to Length(line) do Writeln('kind ' + IntToStr(Kind(StrGet(line, i))));
  b := 44;
  if Wrapped(b) then Writeln('300 is 44 for a byte') else Writeln('300 is not 44');
  Writeln(Flag(true) + ' ' + Flag(false));
  Writeln(IntToStr(Nested(0, 0)) + ' ' + IntToStr(Nested(0, 5)) + ' ' + IntToStr(Nested(1, 0)) + ' ' +
    IntToStr(Nested(2, 0)));
  i := 0;
  while i < 10 do
  begin
    i := i + 1;
    case i mod 3 of
      0: i := i + 2;
      1: i := i + 1;
    end;
  end;
  Writeln('loop ends at ' + IntToStr(i));
  Writeln('text label ' + IntToStr(TextLabel('x')));
end.

// Case on texts in translated code: labels of texts and characters, several per arm, an ELSE
// part, a selector made by a call; a label of another kind fails where it is reached.
var log: string;

function Code(s: string): integer;
begin
  case s of
    'alpha': Result := 1;
    'beta', 'gamma': Result := 2;
    'd': Result := 3;
    '': Result := 4;
  else
    Result := 0;
  end;
end;

procedure Words;
var i, t: integer; w: string;
begin
  t := 0;
  for i := 1 to 12 do
  begin
    case i mod 6 of
      0: w := 'alpha';
      1: w := 'beta';
      2: w := 'gamma';
      3: w := 'd';
      4: w := '';
    else
      w := 'zeta';
    end;
    t := t * 3 + Code(w);
    case Copy(w, 1, 1) of
      'a', 'b': log := log + 'x';
      'g': log := log + 'y';
    end;
  end;
  Writeln('t ' + IntToStr(t) + ' ' + log);
end;

procedure Bad(k: integer);
var s: string;
begin
  s := 'one';
  case s of
    'one': Writeln('one');
    k: Writeln('never');
  end;
end;

begin
  Words;
  Bad(1);
end.

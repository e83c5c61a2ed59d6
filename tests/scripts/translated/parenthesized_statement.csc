// A parenthesized expression as a statement: the value is worked out (its calls made) and
// thrown away, and what follows starts the next statement.
var n: integer; s: string;

function Bump(k: integer): integer;
begin
  n := n + k;
  Result := n;
end;

procedure Run;
var v: integer;
begin
  v := 3;
  (v * 2);
  (Bump(v) + 1) (Bump(10));
  ('text ' + s);
  Writeln(IntToStr(n));
  try
    (v div (v - 3));
  except
    Writeln('caught ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
end;

begin
  Run;
  (Bump(100));
  Writeln(IntToStr(n));
end.

// A parenthesized statement that is not closed fails where the ')' should be, after its value is
// worked out (its call made).
var n: integer;

function Shout(k: integer): integer;
begin
  Writeln('worked out');
  Result := k;
end;

procedure Run;
begin
  n := 4;
  (Shout(n) * 2;
  n := 0;
end;

begin
  Run;
end.

// A case whose else part is followed by a second statement fails there once a matched branch ran,
// the else part skipped: "end expected".
var n: integer;
procedure Run(k: integer);
begin
  case k of
    1: n := 10;
  else
    n := 20;
  n := 30;
  end;
end;
begin
  Run(1);
end.

// A try whose statements end with END, not EXCEPT or FINALLY: a run-time error in them sends
// the walker looking for the handler by the tokens, and not finding one is the error.
var i: integer;

procedure Run;
begin
  i := 0;
  try
    i := 1 div i;
  end;
  Writeln('never');
end;

begin
  Run;
end.

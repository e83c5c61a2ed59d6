// A try body that fails goes to the first EXCEPT or FINALLY of its own, found by its tokens,
// also where a statement that is none would run on past EXCEPT: here the EXCEPT part runs, then
// the FINALLY after it is "end expected".
var d: TDateTime; y, m: word;

procedure Run;
begin
  try
    d := EncodeDate(1900, 2, 29); y, m
  except
    Writeln('caught: ' + GetLastErrorAsString);
  finally
  end;
end;

begin
  Run;
end.

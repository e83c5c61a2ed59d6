// A var parameter given a name nobody declared fails there, after what the call before it did.
procedure Nudge(var k: integer);
begin
  k := k + 1;
end;
procedure Run;
var n: integer;
begin
  n := 1;
  Nudge(n);
  Writeln(IntToStr(n));
  Nudge(nope);
end;
begin
  Run;
end.

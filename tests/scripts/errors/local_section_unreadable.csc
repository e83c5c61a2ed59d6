// A procedure whose locals cannot be read fails where they break off each time it is called,
// before any of its statements; the main block runs up to the call.
var n: integer;

procedure Broken;
var a, : integer;
begin
  n := 1;
end;

begin
  n := 2;
  Writeln('before');
  Broken;
  Writeln('never');
end.

// A block closed by a closer of another kind fails where the walker gets to that closer; a
// branch not taken steps over it as over any block, and the run goes on.
var i: integer;

procedure Steps(go: integer);
begin
  if go = 1 then begin i := 1 else end;
  if go = 2 then try i := 2; end;
  Writeln('stepped over ' + IntToStr(go));
end;

begin
  Steps(0);
  Steps(4);
  Steps(2);
end.

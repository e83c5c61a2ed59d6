// NIL has no members: a '.' after it is "type mismatch" where the '.' stands.
type TA = class public V: integer; end;
var a: TA;

procedure Check;
begin
  if a <> nil .V then Writeln('never');
end;

begin
  Writeln('before');
  Check;
end.

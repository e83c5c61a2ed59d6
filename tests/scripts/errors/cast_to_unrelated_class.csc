// An object cast with `as` to a class neither its own nor related to it is a type mismatch.
type
  TA = class end;
  TC = class end;
var a: TA; c: TC;
begin
  a := TA.Create;
  c := a as TC;
  Writeln('never');
end.

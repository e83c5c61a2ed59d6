// A for loop's control takes its first value before the limit is read: a limit that reads an
// element at the control fails out of range there, before the text after it is found broken.
type
  TBody = record Y: integer; end;
var bodies: array of TBody; k: integer;
begin
  SetArrayLength(bodies, 1);
  for k := 5 to bodies[k].Y := 1 do
    k := 0;
end.

// A field of a record in an array named without ':=': the element is found first, so an index
// out of range is what fails.
type
  TBody = record Mass: double; end;
var bodies: array of TBody;

procedure Run;
begin
  SetArrayLength(bodies, 1);
  bodies[3].Mass 1;
end;

begin
  Run;
end.

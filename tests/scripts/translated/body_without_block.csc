// Procedure bodies that are no block: the walker runs the one statement there up to its ';', and
// a body that is a break or continue does nothing.
var n: integer;

procedure Bare;
  n := n + 10;

procedure Stops;
  break;

procedure Goes;
  continue;

function Twice(k: integer): integer;
  Result := k * 2;

begin
  Bare;
  Stops;
  Goes;
  Bare;
  Writeln(IntToStr(Twice(n)));
end.

// A variable alone is no statement: it must be followed by ":=".
var x: integer;
begin
  x;
end.

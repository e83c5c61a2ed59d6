// The value a case examines is followed by OF.
var i: integer;
begin
  case i ;
end.

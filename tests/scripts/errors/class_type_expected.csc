// A type cast names a class type; a cast to integer is "class type expected".
var i: integer;
begin
  i := integer(5);
end.

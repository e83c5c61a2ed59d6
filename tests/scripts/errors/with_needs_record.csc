// WITH takes an object or a record; an integer is "class type expected".
var i: integer;
begin
  with i do ;
end.

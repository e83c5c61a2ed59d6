// A statement in a block is followed by ';' or END; anything else is "end expected".
var i: integer;
begin
  if true then i := 1 until i = 1;
end.

// '/' always gives a real, which an integer variable does not take.
var i: integer;
begin
  i := 7 / 2;
end.

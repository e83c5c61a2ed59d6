// A script that ends inside the main block is "unexpected end of file".
var x: integer;
begin
  x := 1;

// An array literal ends with ']'.
var a: array of byte;
begin
  a := [1, 2;
end.

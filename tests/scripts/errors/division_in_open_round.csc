// A division in parentheses makes their value EXTENDED, which a comparison's BOOLEAN does not
// fit: "type mismatch" where they stop, whether or not they are closed.
var b: boolean; x: double;
procedure P;
begin
  b := (x > 1 / 2;
end;
begin
  P;
end.

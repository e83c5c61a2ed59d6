// A parenthesis left open: what it holds is read, then "close round expected" where it stops.
var x: integer;
procedure P;
begin
  x := 3 + (x * 2;
end;
begin
  P;
end.

// A keyword where an operand should stand is "error in expression" there, in a procedure too.
var x: integer;
procedure P;
begin
  x := 2 * - if;
end;
begin
  P;
end.

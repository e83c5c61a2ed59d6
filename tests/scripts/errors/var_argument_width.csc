// A var parameter takes a variable of exactly its type: a byte for an integer is refused.
var b: byte;
procedure P(var v: integer);
begin
end;
begin
  P(b);
end.

var b: byte;
procedure P(var v: integer);
begin
end;
begin
  P(b);
end.

var x: integer;
begin
  x;
end.

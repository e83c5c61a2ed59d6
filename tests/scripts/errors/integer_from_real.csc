var i: integer;
begin
  i := 7 / 2;
end.

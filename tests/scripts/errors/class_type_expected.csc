var i: integer;
begin
  i := integer(5);
end.

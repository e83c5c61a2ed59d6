var i: integer;
begin
  if true then i := 1 until i = 1;
end.

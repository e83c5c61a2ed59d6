var i: integer;
begin
  with i do ;
end.

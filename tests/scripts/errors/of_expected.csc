var i: integer;
begin
  case i ;
end.

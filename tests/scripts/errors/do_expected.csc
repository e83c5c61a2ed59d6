// The condition of a while is followed by DO.
begin
  while true;
end.

begin
  while true;
end.

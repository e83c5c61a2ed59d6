var i: integer;
begin
  try
    i := 1;
  end;
end.

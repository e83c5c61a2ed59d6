// A bare value is no statement.
begin
  5;
end.

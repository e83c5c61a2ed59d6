// INHERITED is allowed inside a method only.
begin
  inherited;
end.

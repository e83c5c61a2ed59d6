begin
  inherited;
end.

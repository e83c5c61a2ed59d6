var o: TObject;
begin
  o := TObject.Create;
  o.Free;
  o.Free;
end.

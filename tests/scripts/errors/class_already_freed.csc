// Freeing an object a second time stops the run.
var o: TObject;
begin
  o := TObject.Create;
  o.Free;
  o.Free;
end.

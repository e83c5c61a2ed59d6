// INHERITED in a method that no ancestor has is an unknown identifier.
type TFoo = class
  procedure Go;
end;
var f: TFoo;
procedure TFoo.Go;
begin
  inherited;
end;
begin
  f := TFoo.Create;
  f.Go;
end.

type TFooClass = class of TObject;
var c: TFooClass; o: TObject;
begin
  o := c.Create;
end.

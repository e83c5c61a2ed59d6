// Calling a constructor through a class reference that holds nothing stops the run.
type TFooClass = class of TObject;
var c: TFooClass; o: TObject;
begin
  o := c.Create;
end.

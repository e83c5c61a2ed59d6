// A property needs a READ or a WRITE part.
type TFoo = class
  FP: integer;
  property P: integer;
end;
begin end.

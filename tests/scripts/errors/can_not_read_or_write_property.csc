type TFoo = class
  FP: integer;
  property P: integer;
end;
begin end.

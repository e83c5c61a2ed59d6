type TFoo = class
  property P: integer read FP;
end;
begin end.

// A property reads and writes fields or methods its class declares.
type TFoo = class
  property P: integer read FP;
end;
begin end.

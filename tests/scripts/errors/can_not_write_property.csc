// A property without a WRITE part can be read but not assigned.
type TFoo = class
  FP: integer;
  property P: integer read FP;
end;
var f: TFoo;
begin
  f := TFoo.Create;
  f.P := 1;
end.

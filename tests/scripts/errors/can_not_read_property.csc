// A property without a READ part can be assigned but not read.
type TFoo = class
  FP: integer;
  property P: integer write FP;
end;
var f: TFoo; i: integer;
begin
  f := TFoo.Create;
  f.P := 1;
  i := f.P;
end.

type TFoo = class
  FP: integer;
  property P: integer read FP;
end;
var f: TFoo;
begin
  f := TFoo.Create;
  f.P := 1;
end.

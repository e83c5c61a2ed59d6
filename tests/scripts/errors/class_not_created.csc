type TFoo = class
  x: integer;
end;
var f: TFoo;
begin
  f.x := 1;
end.

// Using a field of an object variable that was never created stops the run.
type TFoo = class
  x: integer;
end;
var f: TFoo;
begin
  f.x := 1;
end.

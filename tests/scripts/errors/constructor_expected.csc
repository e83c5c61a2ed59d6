// Only a constructor can be called on a class name.
type TFoo = class
  procedure Go;
end;
var f: TFoo;
procedure TFoo.Go;
begin
end;
begin
  f := TFoo.Go;
end.

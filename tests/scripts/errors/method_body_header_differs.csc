// A method's body repeats the parameters of its declaration, names included.
type TFoo = class
  procedure Go(a: integer);
end;
procedure TFoo.Go(b: integer);
begin
end;
begin end.

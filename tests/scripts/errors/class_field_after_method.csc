// In a class the fields come before the methods.
type TFoo = class
  procedure Go;
  x: integer;
end;
begin end.

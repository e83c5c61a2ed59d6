type TFoo = class
  procedure Go;
  x: integer;
end;
begin end.

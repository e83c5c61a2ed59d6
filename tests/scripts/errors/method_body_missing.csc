type TFoo = class
  procedure Go;
end;
begin end.

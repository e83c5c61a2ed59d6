type TFoo = class
  procedure Go; override;
end;
begin end.

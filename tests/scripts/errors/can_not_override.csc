// OVERRIDE needs a virtual method of the same name in an ancestor.
type TFoo = class
  procedure Go; override;
end;
begin end.

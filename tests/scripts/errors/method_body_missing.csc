// Every method a class declares needs a body: a missing one is an unsatisfied forward.
type TFoo = class
  procedure Go;
end;
begin end.

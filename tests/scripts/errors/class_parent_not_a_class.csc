// The parent named in class(...) must be a class type.
type TFoo = class(integer)
end;
begin end.

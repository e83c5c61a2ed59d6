type TFoo = class(integer)
end;
begin end.

// A class type is declared in a type section, not in a variable's declaration.
var x: class end;
begin end.

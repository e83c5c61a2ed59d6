// A variable's name is followed by a colon and its type.
var x integer;
begin end.

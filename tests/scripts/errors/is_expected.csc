// A constant's name is followed by '='.
const C 5;
begin end.

// The names of an enumeration are separated by commas and closed by ')'.
type TColor = (red green);
begin end.

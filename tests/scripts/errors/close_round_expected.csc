type TColor = (red green);
begin end.

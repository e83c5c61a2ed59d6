const C 5;
begin end.

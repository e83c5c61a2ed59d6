program Demo
begin end.

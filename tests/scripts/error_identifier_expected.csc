program ;
begin end.

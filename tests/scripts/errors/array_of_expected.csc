var a: array byte;
begin end.

var x: class end;
begin end.

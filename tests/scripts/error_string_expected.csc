procedure Beep; external 5;
begin end.

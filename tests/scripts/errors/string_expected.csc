procedure Chime; external 5;
begin end.

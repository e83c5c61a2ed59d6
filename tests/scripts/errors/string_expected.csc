// An external procedure names its library as a text.
procedure Chime; external 5;
begin end.

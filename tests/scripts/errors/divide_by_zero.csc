var r: real;
begin
  r := 1 / 0;
end.

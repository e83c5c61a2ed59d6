var i: integer;
begin
  repeat
    i := i + 1;
    continue;
  until i > 3;
end.

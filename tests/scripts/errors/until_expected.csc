// Continue is refused in a repeat loop: its body must end at UNTIL.
var i: integer;
begin
  repeat
    i := i + 1;
    continue;
  until i > 3;
end.

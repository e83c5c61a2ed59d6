// The start value of a for loop is followed by TO or DOWNTO.
var i: integer;
begin
  for i := 1 do writeln('x');
end.

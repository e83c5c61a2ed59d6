// Dividing by zero stops the run with "divide by zero".
var r: real;
begin
  r := 1 / 0;
end.

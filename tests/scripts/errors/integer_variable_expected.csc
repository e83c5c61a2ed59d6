// A for loop counts with an integer variable; a text variable is refused.
var s: string;
begin
  for s := 1 to 2 do ;
end.

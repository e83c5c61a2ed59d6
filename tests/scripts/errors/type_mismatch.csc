// '+' does not join a text and an integer.
var s: string;
begin
  s := 'n=' + 5;
end.

// A character code #NN is digits only; a letter right after them is "char error".
var s: string;
begin
  s := #65x;
end.

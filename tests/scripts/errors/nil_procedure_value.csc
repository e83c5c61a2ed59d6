// Calling a procedure variable that holds nil is "command is not supported".
type TProc = procedure;
var p: TProc;
begin
  p^;
end.

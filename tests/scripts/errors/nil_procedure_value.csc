type TProc = procedure;
var p: TProc;
begin
  p^;
end.

// Reading a variant that holds nothing into an integer stops the run.
var v: variant; i: integer;
begin
  i := v;
end.

// A try part goes on with EXCEPT or FINALLY, not END.
var i: integer;
begin
  try
    i := 1;
  end;
end.

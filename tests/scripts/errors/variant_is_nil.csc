var v: variant; i: integer;
begin
  i := v;
end.

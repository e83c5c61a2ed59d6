var s: string;
begin
  s := #65x;
end.

var s: string;
begin
  s := 'n=' + 5;
end.

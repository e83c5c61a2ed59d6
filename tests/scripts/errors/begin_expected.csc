procedure P;
begin
end;
x := 1;

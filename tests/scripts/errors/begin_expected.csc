// After the declarations comes the main block's BEGIN, not a statement.
procedure P;
begin
end;
x := 1;

procedure Later; forward;
begin
end.

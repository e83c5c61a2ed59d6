// A forward procedure needs its body later in the script.
procedure Later; forward;
begin
end.

// A character that starts no token is "syntax error".
begin
  writeln('a') ! 
end.

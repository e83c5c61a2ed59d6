procedure Broken;
begin
  x := := ;
end;
begin
  writeln('runs');
end.

// Int of a value beyond 32 bits ends the run.
begin
  writeln(IntToStr(Int(2147483646.5)));
  writeln(IntToStr(Int(2147483647.5)));
end.

// Trunc of a value beyond 32 bits ends the run.
begin
  writeln(IntToStr(Trunc(2147483647.9)));
  writeln(IntToStr(Trunc(-2147483649.0)));
end.

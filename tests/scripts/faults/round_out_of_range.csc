// Rounding outside 32 bits is a floating-point failure: the run ends at once, past finally parts.
begin
  writeln(IntToStr(Round(-2147483648.4)));
  try
    writeln(IntToStr(Round(2147483647.5)));
  finally
    writeln('not reached either');
  end;
end.

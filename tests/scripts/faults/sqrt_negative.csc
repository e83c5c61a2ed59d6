// The square root of a negative number is a floating-point failure: it ends the run and no
// try block sees it.
begin
  writeln(FloatToStr(SQRT(4)));
  try
    writeln(FloatToStr(SQRT(-1)));
  except
    writeln('not reached');
  end;
end.

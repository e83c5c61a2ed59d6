// The square root of a negative number is a floating-point failure that no try block sees.
begin
  writeln(FloatToStr(SQRT(4)));
  try
    writeln(FloatToStr(SQRT(-1)));
  except
    writeln('not reached');
  end;
end.

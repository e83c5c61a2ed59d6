// ORD takes characters, one-character texts and enumerations; an integer ends the run uncaught.
begin
  writeln(IntToStr(ORD('A')));
  try
    writeln(IntToStr(ORD(65)));
  except
    writeln('not reached');
  end;
end.

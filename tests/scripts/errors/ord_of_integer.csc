// ORD takes characters, one-character texts and enumerations; an integer is a type mismatch,
// which no try block catches.
begin
  writeln(IntToStr(ORD('A')));
  try
    writeln(IntToStr(ORD(65)));
  except
    writeln('not reached');
  end;
end.

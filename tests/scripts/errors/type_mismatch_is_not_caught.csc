var s: string;
begin
  try
    s := 1;
  except
    writeln('never: load errors are not caught');
  end;
end.

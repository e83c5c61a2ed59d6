// A type mismatch is no run-time error: try does not catch it and the run stops.
var s: string;
begin
  try
    s := 1;
  except
    writeln('never: load errors are not caught');
  end;
end.

// Past the runner's 1000 nested blocks a run fails with "out of memory", which try catches.
// The main block and the try body take two, each call of
// Dive one for its body, and the statement of its if one more while it runs. So the 998th
// call fails before it records its depth.
var depth, reached: integer;
procedure Dive;
begin
  depth := depth + 1;
  if depth > reached then reached := depth;
  Dive;
end;
begin
  try
    Dive;
  except
    writeln('too deep: caught');
  end;
  if reached = 997 then writeln('997 levels recorded');
  depth := 0;
  Dive;
end.

// The text ends after a statement that always fails: what stands between is never read.
var k: integer;
begin
  k := 0;
  while k < 3 do
  begin
    k := k + 1;
    if k = 1 then
    repeat
      Writeln('once');
      undeclared := 1;
      ) no statement
      begin begin

// Arrays longer than the hosts allow end the run instead of taking the machine's memory.
program big;
var a: array of byte;
begin
  SetArrayLength(a, 1000);
  Writeln('a thousand is fine');
  SetArrayLength(a, 2000000000);
  Writeln('never');
end.

// Recursive function calls with a parameter.
function Fib(n: integer): integer;
begin
  if n < 2 then
    Result := n
  else
    Result := Fib(n - 1) + Fib(n - 2);
end;
begin
  Writeln('result ' + IntToStr(Fib(35)));
end.

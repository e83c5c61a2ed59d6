// A FINALLY part that runs for an Exit or an error and meets a break or continue ends there;
// the Exit or the error goes on, and the loop around it is not left by the break.
procedure Leave;
var i: integer;
begin
  for i := 1 to 2 do
  try
    Exit;
  finally
    Writeln('finally ' + IntToStr(i));
    break;
    Writeln('never');
  end;
  Writeln('after the loop');
end;

var k, zero: integer;
begin
  Leave;
  zero := 0;
  k := 0;
  while k < 2 do
  begin
    k := k + 1;
    try
      k := 1 div zero;
    finally
      Writeln('finally again');
      continue;
    end;
  end;
  Writeln('never either');
end.

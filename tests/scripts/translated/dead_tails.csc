// After a statement that always fails, the rest of its block is never read: what stands there
// changes nothing, whether the block is stepped over or runs into the failure.
var n: integer;

procedure Stepped;
begin
  n := 0;
  while n > 0 do
  begin
    Writeln('never');
    x := 1;
    ) this is no statement ((
  end;
  if n = 1 then begin y := 2; 3 4 5 end else Writeln('else');
  repeat
    n := n + 1;
    if n > 5 then begin z := n; ] end;
  until n >= 2;
  try
    Writeln('tried');
  except
    w := 1; [[[
  end;
  Writeln('stepped over ' + IntToStr(n));
end;

procedure Reached;
begin
  try
    Writeln('before');
    missing := 3;
    and so on :=
  finally
    Writeln('finally');
  end;
  Writeln('after');
end;

begin
  Stepped;
  Reached;
  Writeln('never either');
end.

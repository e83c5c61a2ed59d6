// try ... except catches a run-time error; try ... finally runs its part and the error goes on.
var i: integer; a: array of integer;

procedure Leave;
begin
  try
    exit;
  finally
    writeln('finally runs on exit');
  end;
  writeln('never');
end;

procedure ExitInExcept;
begin
  try
    exit;
  except
    writeln('never: exit is not an error');
  end;
  writeln('exit inside try ... except ends only the try statement');
end;

function Deep(n: integer): integer;
begin
  Deep := 10 div n;
end;

begin
  try i := 1 div 0; except i := -1; end;
  if i = -1 then writeln('divide by zero caught');
  try
    i := Deep(0);
  except
    writeln('error inside a called function caught');
  end;
  try
    writeln('body');
  finally
    writeln('finally after success');
  end;
  try
    writeln('no error');
  except
    writeln('never');
  end;
  Leave;
  ExitInExcept;
  try
    try
      i := a[5];
    finally
      writeln('inner finally');
    end;
  except
    writeln('outer except');
  end;
  try
    try
      i := 1 mod 0;
    except
      writeln('inner except');
    end;
    writeln('after the inner try');
  except
    writeln('never');
  end;
  for i := 1 to 3 do
    try
      if i = 2 then break;
      writeln('round');
    finally
      writeln('finally on the way out');
    end;
  try
    i := 1 div 0;
  finally
    writeln('finally before the error goes on');
  end;
  writeln('never');
end.

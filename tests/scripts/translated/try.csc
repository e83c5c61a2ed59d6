// Try statements in translated code: EXCEPT parts catching run-time errors (and the error
// they read), FINALLY parts run on the way out of an error, an Exit, a break and a continue;
// an Exit in an EXCEPT try goes on after it; nested tries and an error in a handler.
var log: string;

function SafeDiv(a, b: integer): integer;
begin
  try
    Result := a div b;
  except
    Result := -GetLastErrorCode;
  end;
end;

procedure Loops;
var i, n: integer;
begin
  n := 0;
  for i := 1 to 6 do
  begin
    try
      if i = 2 then continue;
      if i = 5 then break;
      n := n + i;
    finally
      log := log + IntToStr(i);
    end;
  end;
  Writeln('loops ' + IntToStr(n) + ' ' + log);
end;

function Early(k: integer): integer;
begin
  Result := 1;
  try
    if k > 0 then Exit;
    Result := 2;
  finally
    Result := Result * 10;
  end;
  Result := 99;
end;

function ExitCaught(k: integer): integer;
begin
  Result := 1;
  try
    if k > 0 then Exit;
    Result := 2;
  except
    Result := 77;
  end;
  Result := Result + 100;
end;

procedure Nested(k: integer);
var t: integer;
begin
  try
    try
      t := 10 div k;
      Writeln('inner ' + IntToStr(t));
    finally
      Writeln('inner finally ' + IntToStr(k));
    end;
  except
    Writeln('outer caught ' + GetLastErrorAsString);
  end;
end;

procedure HandlerFails;
var z: integer;
begin
  z := 0;
  try
    RaiseError(32800, 'mine');
  except
    Writeln('handler ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorParam);
    z := 5 div z;
  end;
  Writeln('not here');
end;

var i, s: integer;
begin
  s := 0;
  for i := 1 to 1000 do
    s := s + SafeDiv(i, i mod 7);
  Writeln('s ' + IntToStr(s));
  Loops;
  Writeln(IntToStr(Early(0)) + ' ' + IntToStr(Early(1)) + ' ' + IntToStr(ExitCaught(0)) + ' ' + IntToStr(ExitCaught(1)));
  Nested(2);
  Nested(0);
  HandlerFails;
end.

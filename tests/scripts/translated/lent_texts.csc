// Text variables handed to the library's routines for their value parameters: the routine sees
// the text, the variable keeps it, also when the same variable is passed twice, also for a
// var parameter, and when the routine fails; short texts and long ones (which are lent).
procedure Run;
var s, t: string; n, k: integer;
begin
  s := 'abcabc';
  n := 0;
  for k := 1 to Length(s) do
    if Copy(s, k, 1) = 'a' then n := n + Pos(Copy(s, k, 2), s);
  Writeln(s + ' ' + IntToStr(n) + ' ' + IntToStr(Pos(s, s)) + ' ' + IntToStr(Length(s)));
  t := 'xy';
  Insert(t, t, 2);
  Writeln(t);
  Insert(s, t, 1);
  Writeln(t + ' ' + s + ' ' + Uppercase(s) + ' ' + s);
  t := '123';
  try
    Writeln(FloatToStr(TransformStringToExtended(t)));
  except
    Writeln('failed: ' + GetLastErrorAsString);
  end;
  Writeln('kept ' + t + ' ' + IntToStr(StrToInt(t, 0) + 1));
  s := StringOfChar('a', 300) + 'b';
  t := s;
  Insert(s, t, 301);
  Writeln(IntToStr(Pos('b', s)) + ' ' + IntToStr(Pos(s, s)) + ' ' + IntToStr(Length(s)) + ' ' +
          IntToStr(Length(t)) + ' ' + IntToStr(Pos('ba', t)) + ' ' + Copy(s, 299, 5));
  Insert(s, s, 2);
  Writeln(IntToStr(Length(s)) + ' ' + Copy(s, 300, 4));
  try
    Writeln(FloatToStr(TransformStringToExtended(s)));
  except
    Writeln('failed: ' + GetLastErrorAsString + ' ' + IntToStr(Length(s)));
  end;
end;

begin
  Run;
end.

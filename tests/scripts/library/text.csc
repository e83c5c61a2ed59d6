// Text routines: positions count from 1; out-of-range positions and counts follow fixed rules.
var s, t: string; c: char;

procedure Show(name, value: string);
begin
  writeln(name + ' [' + value + ']');
end;

procedure Caught;
begin
  writeln('caught ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString);
end;

begin
  s := 'abc';
  Show('StrGet 3', StrGet(s, 3));
  try Show('StrGet 0', StrGet(s, 0)); except Caught; end;
  try Show('StrGet 4', StrGet(s, 4)); except Caught; end;
  StrSet('X', 2, s);
  Show('StrSet 2', s);
  try StrSet('Y', 4, s); except Caught; end;
  try StrSet('Y', 0, s); except Caught; end;
  Show('after refused StrSet', s);
  c := Chr(65);
  Show('Chr 65', c);
  Show('Length of Chr 0', IntToStr(Length(Chr(0))));

  Show('StrToInt blank 42', IntToStr(StrToInt(' 42', 0)));
  Show('StrToInt 42 blank', IntToStr(StrToInt('42 ', 0)));
  Show('StrToInt $ff', IntToStr(StrToInt('$ff', 0)));
  Show('StrToInt $7FFFFFFF', IntToStr(StrToInt('$7FFFFFFF', 0)));
  Show('StrToInt $FFFFFFFF', IntToStr(StrToInt('$FFFFFFFF', 0)));
  Show('StrToInt $100000000', IntToStr(StrToInt('$100000000', 7)));
  Show('StrToInt -$1', IntToStr(StrToInt('-$1', 7)));
  Show('StrToInt $g', IntToStr(StrToInt('$g', 7)));
  Show('StrToInt 0x10', IntToStr(StrToInt('0x10', 7)));
  Show('StrToInt +17', IntToStr(StrToInt('+17', 0)));
  Show('StrToInt -2147483647', IntToStr(StrToInt('-2147483647', 0)));
  Show('StrToInt -2147483648', IntToStr(StrToInt('-2147483648', 7)));
  Show('StrToInt 2147483647', IntToStr(StrToInt('2147483647', 7)));
  Show('StrToInt 2147483648', IntToStr(StrToInt('2147483648', 7)));
  Show('StrToInt empty', IntToStr(StrToInt('', 7)));
  Show('StrToInt blanks', IntToStr(StrToInt('   ', 7)));
  Show('StrToInt -', IntToStr(StrToInt('-', 7)));
  Show('StrToInt 1.5', IntToStr(StrToInt('1.5', 7)));
  Show('IntToStr -5', IntToStr(-5));
  Show('IntToStr 0', IntToStr(0));

  Show('Uppercase', Uppercase('abc xyz 123'));
  Show('LowerCase', LowerCase('ABC XYZ 123'));
  Show('Uppercase keeps 233', IntToStr(ORD(Uppercase(Chr(233)))));
  Show('LowerCase keeps 201', IntToStr(ORD(LowerCase(Chr(201)))));

  Show('Copy 2 3', Copy('abcdef', 2, 3));
  Show('Copy 0 3', Copy('abcdef', 0, 3));
  Show('Copy -2 3', Copy('abcdef', -2, 3));
  Show('Copy 5 1 of abc', Copy('abc', 5, 1));
  Show('Copy 2 100 of abc', Copy('abc', 2, 100));
  Show('Copy 1 -1', Copy('abc', 1, -1));
  Show('Copy 4 1 of abc', Copy('abc', 4, 1));
  Show('Left 2', Left('abc', 2));
  Show('Left 9', Left('abc', 9));
  Show('Left 0', Left('abc', 0));

  s := 'abcdef'; Delete(s, 2, 3); Show('Delete 2 3', s);
  s := 'abc'; Delete(s, 0, 1); Show('Delete 0 1', s);
  s := 'abc'; Delete(s, 4, 1); Show('Delete 4 1', s);
  s := 'abc'; Delete(s, 1, 0); Show('Delete 1 0', s);
  s := 'abc'; Delete(s, 2, 100); Show('Delete 2 100', s);
  s := 'ab'; Insert('X', s, 99); Show('Insert 99', s);
  s := 'ab'; Insert('X', s, 0); Show('Insert 0', s);
  s := 'ab'; Insert('XY', s, 2); Show('Insert 2', s);
  s := 'ab'; Insert('', s, 1); Show('Insert empty', s);

  Show('Pos empty', IntToStr(Pos('', 'abc')));
  Show('Pos c', IntToStr(Pos('c', 'abcabc')));
  Show('Pos ca', IntToStr(Pos('ca', 'abcabc')));
  Show('Pos missing', IntToStr(Pos('x', 'abc')));
  Show('Length', IntToStr(Length('hello')));
  c := 'q';
  Show('Length of a char', IntToStr(Length(c)));
  Show('Length empty', IntToStr(Length('')));

  Show('Trim', Trim('  a b  '));
  t := #9' ';
  Show('Trim keeps a tab', IntToStr(Length(Trim(t))));
  Show('Trim blanks only', Trim('   '));

  Show('replicate', replicate('xy', 3));
  Show('replicate 0', replicate('x', 0));
  Show('replicate -1', replicate('x', -1));
  Show('replicate empty', replicate('', 3));
  Show('StringOfChar', StringOfChar('-', 5));
  Show('Version', Version);

  s := 'abcdef'; SetLength(s, 3); Show('SetLength 3', s);
  s := 'ab'; SetLength(s, 4); Show('SetLength 4', s);
  s := 'ab'; SetLength(s, 0); Show('SetLength 0', s);
  s := 'ab'; SetLength(s, -3); Show('SetLength -3', s);
end.

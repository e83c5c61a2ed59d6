// Texts and characters compare by code; a char against a longer text is a type mismatch.
var s: string; c: char;
procedure Check(ok: boolean; name: string);
begin
  if ok then writeln(name + ' ok') else writeln(name + ' FAILED');
end;
begin
  Check('abc' < 'abd', 'bytewise order');
  Check('B' < 'a', 'upper case sorts first');
  Check('ab' < 'abc', 'a prefix is smaller');
  Check('' < 'a', 'empty text is smallest');
  Check('abc' = 'abc', 'equal texts');
  Check('abc' <> 'ABC', 'case matters');
  c := 'q';
  Check(c = 'q', 'char against one-character text');
  Check('q' = c, 'one-character text against char');
  Check(c > 'a', 'chars compare by code');
  s := 'q';
  c := s;
  Check(c = 'q', 'one-character text into char');
  s := #200;
  Check(s > 'z', 'bytes above 127 sort above letters');
  Check(c = 'qq', 'never');
end.

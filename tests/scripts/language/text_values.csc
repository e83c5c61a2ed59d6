// Texts and characters mix in joins, comparisons and the text routines.
// A text is handed on from an expression, through var parameters and back into its own
// variable; a block stepped over that never closes is "unexpected end of file".
var s, t: string; c: char; i: integer;
procedure Check(ok: boolean; name: string);
begin
  if ok then writeln(name + ' ok') else writeln(name + ' FAILED');
end;
procedure Twice(var x: string);
begin
  x := x + x;
end;
function Joined(a: string; b: char): string;
begin
  Result := a + b;
end;
begin
  c := 'a';
  s := c + 'bc';
  Check(s = 'abc', 'character joined with a text');
  s := s + c;
  Check(s = 'abca', 'text joined with a character');
  Check((c = 'a') and ('a' = c) and (c < 'b') and ('b' > c), 'character compared with a text');
  Check(Length(c) = 1, 'Length of a character');
  Check(Pos(c, 'xya') = 3, 'Pos of a character');
  Check(Copy(c, 1, 5) = 'a', 'Copy of a character');
  s := 'abcdefghijklmnopqrstuvwxyz';
  s := Copy(s, 2, 3) + Copy(s, 24, 10);
  Check(s = 'bcdxyz', 'Copy of the variable being assigned');
  Twice(s);
  Twice(s);
  Check(s = 'bcdxyzbcdxyzbcdxyzbcdxyz', 'a var parameter joined with itself');
  t := s;
  s := '';
  Check((t = 'bcdxyzbcdxyzbcdxyzbcdxyz') and (s = ''), 'a copy keeps its text');
  s := Joined(t, c);
  Check(Length(s) = 25, 'a function result moves into the variable');
  Check(Length(t) = 24, 'the argument is left as it was');
  i := 0;
  if Length(s) > 100 then
  begin
    repeat i := i + 1 until i > 3;
    case i of 1: i := 2; end;
    try i := 3; except i := 4; end;
  end;
  Check(i = 0, 'a block with nested blocks is stepped over whole');
  // The block stepped over here never closes: the text ends inside it.
  if i = 1 then
  begin
    begin i := 5;
  end.

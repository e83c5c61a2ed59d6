// Integer types, their widths, and the integer operators.
var b: byte; si: shortint; w: word; sm: smallint; c: cardinal; i, j: integer; l: longint;
procedure Check(ok: boolean; name: string);
begin
  if ok then writeln(name + ' ok') else writeln(name + ' FAILED');
end;
begin
  b := 300; Check(b = 44, 'byte keeps the low 8 bits');
  b := 200 + 100; Check(b = 44, 'byte target: literals are longint, the result is cut');
  w := -1; Check(w = 65535, 'word of -1');
  w := 60000 + 10000; Check(w = 4464, 'word target: literals wrap in word');
  si := 127; si := si + 1; Check(si = -128, 'shortint wraps');
  sm := 32767; sm := sm + 1; Check(sm = -32768, 'smallint wraps');
  c := 0; c := c - 1; Check(c = 4294967295, 'cardinal wraps');
  c := 4000000000; Check(c = 4294967295, 'cardinal literal beyond longint reads as -1');
  l := 2147483647; l := l + 1; Check(l = -2147483647 - 1, 'longint wraps');
  i := 2 + 3 * 4; Check(i = 14, 'multiply first');
  i := 7 div 2; Check(i = 3, 'div');
  i := -7 div 2; Check(i = -3, 'div truncates toward zero');
  i := -7 mod 2; Check(i = -1, 'mod takes the sign of the left side');
  i := 7 mod -2; Check(i = 1, 'mod with a negative right side');
  c := 4294967295; c := c div 2; Check(c = 2147483647, 'cardinal div is unsigned');
  i := 12 and 10; Check(i = 8, 'and');
  i := 12 or 3; Check(i = 15, 'or');
  i := 12 xor 10; Check(i = 6, 'xor');
  i := not 0; Check(i = -1, 'not');
  b := not b; Check(b = 211, 'not in the byte width');
  i := 1 shl 4; Check(i = 16, 'shl');
  i := 1 shl 33; Check(i = 2, 'shift counts modulo 32');
  i := -8 shr 1; Check(i = 2147483644, 'shr of a longint is unsigned');
  b := 200; b := b shr 1; Check(b = 100, 'shr of a byte');
  b := 129; b := b shl 1; Check(b = 2, 'shl in the byte width');
  i := -(-5); Check(i = 5, 'double negation');
  i := - - 5; Check(i = 5, 'prefix run');
  i := +5; Check(i = 5, 'prefix plus');
  b := 44; Check(b = 300, 'byte compares with the low 8 bits of the other side');
  Check(3 > 2, 'greater');
  Check(not (3 < 2), 'less');
  Check(3 >= 3, 'greater or equal');
  Check(2 <= 3, 'less or equal');
  Check(2 <> 3, 'not equal');
  j := 5;
  i := j * j - j div 2;
  Check(i = 23, 'variables in expressions');
end.

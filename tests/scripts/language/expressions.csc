// Precedence, prefixes and booleans.
var i: integer; b: boolean; x: integer;
procedure Check(ok: boolean; name: string);
begin
  if ok then writeln(name + ' ok') else writeln(name + ' FAILED');
end;
function Noisy(n: integer): integer;
begin
  writeln('operand read');
  Noisy := n;
end;
begin
  i := 2 + 3 * 4; Check(i = 14, '2 + 3 * 4');
  i := (2 + 3) * 4; Check(i = 20, '(2 + 3) * 4');
  i := 10 - 4 - 3; Check(i = 3, 'left to right');
  i := 100 div 10 div 5; Check(i = 2, 'div left to right');
  i := 2 * 3 + 4 * 5; Check(i = 26, 'two products');
  b := 1 + 1 = 2; Check(b, 'comparison binds loosest');
  b := true and false or true; Check(b, 'and before or');
  b := true or true and false; Check(b, 'and still before or');
  b := true xor true; Check(not b, 'xor');
  b := not false; Check(b, 'not');
  x := 1;
  Check(not (x = 1) = false, 'not of a parenthesized comparison');
  b := 3 > 2; Check(b, 'boolean from comparison');
  Check(false < true, 'false sorts before true');
  Check((1 < 2) = (2 < 3), 'booleans compare');
  i := -x * 3; Check(i = -3, 'prefix minus on an operand');
  i := -(x + 1) * 2; Check(i = -4, 'prefix minus on a parenthesis');
  // Every operand is read before any operator is applied.
  i := Noisy(1) + Noisy(2) * Noisy(3);
  Check(i = 7, 'operands read first');
end.

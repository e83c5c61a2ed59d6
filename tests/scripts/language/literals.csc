// Text and number literals.
var s: string; c: char; i: integer; w: word; e: extended;
procedure Check(ok: boolean; name: string);
begin
  if ok then writeln(name + ' ok') else writeln(name + ' FAILED');
end;
begin
  s := 'it''s';
  writeln(s);
  s := 'a' 'b';
  writeln(s);
  s := #72#105;
  writeln(s);
  s := 'x'#33'y';
  writeln(s);
  s := #$41#$62 + #321;
  writeln(s);
  s := 'Case Kept';
  writeln(s);
  c := 'Z';
  s := c;
  writeln(s);
  i := $FF;
  Check(i = 255, 'hex');
  i := $FFFFFFFF;
  Check(i = -1, 'hex pattern');
  i := 2147483647;
  Check(i = 2147483647, 'largest longint');
  i := 2147483648;
  Check(i = -1, 'too large gives -1');
  w := 70000;
  Check(w = 4464, 'literal stored in the word width');
  e := 1.5e3;
  Check(e = 1500, 'exponent');
  e := 1.;
  Check(e = 1, 'trailing point');
  e := 2.5E+3;
  Check(e = 2500, 'exponent with plus');
  e := 1E-2 * 100;
  Check((e > 0.9999) and (e < 1.0001), 'exponent with minus');
  i := 1{comment}+(*another*)2;
  Check(i = 3, 'comments between tokens');
  BEGIN Check(TRUE, 'keywords in any case') EnD;
end.

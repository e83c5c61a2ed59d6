// Real types and mixed arithmetic.
var r: real; s: single; d: double; e: extended; c: comp; i: integer;
procedure Check(ok: boolean; name: string);
begin
  if ok then writeln(name + ' ok') else writeln(name + ' FAILED');
end;
begin
  r := 7 / 2; Check(r = 3.5, 'real division into real');
  e := 1 / 3; Check((e > 0.3333) and (e < 0.3334), 'extended division');
  r := 2; Check(r = 2.0, 'integer into real');
  d := 0.5 + 1; Check(d = 1.5, 'real plus integer');
  i := 3;
  e := i * 0.5; Check(e = 1.5, 'integer times real becomes extended');
  e := i / 2; Check(e = 1.5, 'integer division by slash');
  s := 0.1; Check(s <> 0.1, 'single keeps single precision');
  s := 0.5; Check(s = 0.5, 'single exact value');
  r := 0.1; Check((r > 0.09999999) and (r < 0.10000001), 'six-byte real');
  c := 2.5; Check(c = 2, 'comp rounds half to even');
  c := 3.5; Check(c = 4, 'comp rounds to nearest');
  e := -2.5; e := -e; Check(e = 2.5, 'negation');
  d := 10; d := d - 0.25 * 2; Check(d = 9.5, 'precedence with reals');
  Check(2.5 > 2, 'real against integer');
  Check(2 < 2.5, 'integer against real');
  e := 1e300 * 1e300 / 1e300; Check(e > 1e299, 'extended range');
end.

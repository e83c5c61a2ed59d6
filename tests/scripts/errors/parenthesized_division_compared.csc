// A parenthesized statement's value takes whatever type comes, but a '/' at its own level makes
// it EXTENDED first: a comparison there is a type mismatch at its end, once it is worked out.
var n: integer; v: variant;
procedure Run;
var r: double;
begin
  n := 6;
  v := 'text';
  (n / 4);
  (v);
  (n * 2 = 12);
  r := 1.5;
  (r / 2 > 0);
end;
begin
  Run;
end.

// Declarations may come in any order before the main block; a constant cannot be assigned.
const Greeting = 'hello';
var early: integer;
program Declared;
type TSmall = byte;
const
  Two = 1 + 1;
  Six = Two * 3;
  Half = Six / 4;
  Both = Greeting + ' world';
type
  TColor = (red, green, blue);
var
  small: TSmall;
  color: TColor;
  a, b: integer;
procedure Check(ok: boolean; name: string);
begin
  if ok then writeln(name + ' ok') else writeln(name + ' FAILED');
end;
begin
  Check(Six = 6, 'constants use earlier constants');
  Check(Half = 1.5, 'a constant takes its expression''s type');
  writeln(Both);
  color := blue;
  Check(color > green, 'enumeration order');
  small := 255;
  small := small + 1;
  Check(small = 0, 'alias of byte wraps like byte');
  Check(TRUE and not FALSE, 'predefined TRUE and FALSE');
  a := 1; b := 2;
  Check(a + b = 3, 'grouped variables');
  Six := 7;
end.

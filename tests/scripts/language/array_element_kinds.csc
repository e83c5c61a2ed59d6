// Arrays of every simple element type keep each value as a variable of that type holds it: new
// elements start at zero, values wrap to the element's width, reals keep their precision, and
// copies, constructors and comparisons of elements give what plain variables give.
type
  TColor = (red, green, blue);
var
  bytes: array of byte; shorts: array of shortint; words: array of word;
  smalls: array of smallint; cards: array of cardinal; longs: array of longint;
  chars: array of char; bools: array of boolean; colors: array of TColor;
  singles: array of single; doubles: array of double; exts: array of extended;
  comps: array of comp; reals: array of real;
  twin: array of byte; mixed: array of integer;
  e: extended; r: real; s: single; c: comp;
  i, total: integer;

procedure Check(ok: boolean; name: string);
begin
  if ok then Writeln(name + ' ok') else Writeln(name + ' FAILED');
end;

begin
  SetArrayLength(bytes, 2); SetArrayLength(shorts, 2); SetArrayLength(words, 2);
  SetArrayLength(smalls, 2); SetArrayLength(cards, 2); SetArrayLength(longs, 2);
  SetArrayLength(chars, 2); SetArrayLength(bools, 2); SetArrayLength(colors, 2);
  SetArrayLength(singles, 2); SetArrayLength(doubles, 2); SetArrayLength(exts, 2);
  SetArrayLength(comps, 2); SetArrayLength(reals, 2);
  Check((bytes[1] = 0) and (shorts[1] = 0) and (words[1] = 0) and (smalls[1] = 0) and
    (cards[1] = 0) and (longs[1] = 0) and (chars[1] = #0) and not bools[1] and (colors[1] = red) and
    (singles[1] = 0) and (doubles[1] = 0) and (exts[1] = 0) and (comps[1] = 0) and (reals[1] = 0),
    'new elements are zero');

  bytes[0] := 300; shorts[0] := 200; words[0] := -1; smalls[0] := 40000;
  longs[0] := -2147483647 - 1; chars[0] := #255; bools[0] := true; colors[0] := blue;
  cards[0] := words[0]; cards[0] := cards[0] * 65537;
  Writeln(IntToStr(bytes[0]) + ' ' + IntToStr(shorts[0]) + ' ' + IntToStr(words[0]) + ' ' +
    IntToStr(smalls[0]) + ' ' + IntToStr(longs[0]) + ' ' + IntToStr(Ord(chars[0])));
  Check(cards[0] = 4294967295, 'cardinal element');
  Check(bools[0] and (colors[0] = blue) and (colors[0] > green), 'boolean and enumeration elements');

  e := 1 / 3; r := 1 / 3; s := 1 / 3; c := 2.5;
  singles[0] := 1 / 3; doubles[0] := 1 / 3; exts[0] := 1 / 3; comps[0] := 2.5; reals[0] := 1 / 3;
  Check(exts[0] = e, 'extended element keeps every digit');
  Check(singles[0] = s, 'single element rounds as a single');
  Check((doubles[0] <> e) and (doubles[0] * 3 = 1), 'double element');
  Check((comps[0] = c) and (reals[0] = r), 'comp and real elements');
  comps[1] := -1e18;
  Check(comps[1] = -1e18, 'comp element keeps its sign');

  bytes[1] := 7;
  twin := bytes;
  twin[0] := 1;
  Check((bytes[0] = 44) and (twin[0] = 1) and (twin[1] = 7), 'copies are their own');
  mixed := [bytes[0], shorts[0], words[0]];
  Check(mixed[0] + mixed[1] + mixed[2] = 44 - 56 + 65535, 'constructor of element values');
  Check((bytes[0] = 44) and (bytes[0] <> bytes[1]) and (chars[0] > chars[1]), 'elements compare');

  SetArrayLength(longs, 1000);
  for i := 0 to 999 do longs[i] := i * i;
  SetArrayLength(longs, 500);
  SetArrayLength(longs, 600);
  total := 0;
  for i := 0 to 599 do total := total + longs[i];
  Writeln('resized ' + IntToStr(total) + ' ' + IntToStr(High(longs)));
  s := 0.1;
  for i := 0 to 1 do begin singles[i] := singles[i] + 0.1; exts[i] := exts[i] * 3; end;
  Check((singles[1] = s) and (exts[0] = 1), 'reals in a loop');
  for i := 0 to 1 do chars[i] := 'x';
  Check(chars[0] + chars[1] = 'xx', 'characters in a loop');
end.

// Procedures and loops on BYTE, SHORTINT, WORD, SMALLINT and CARDINAL values wrap as those
// types do anywhere else: arithmetic in the left operand's width, literals in the target's
// type (BYTE's excepted), comparisons reading the right side in the left side's width.
var
  buf: array of byte;
  w: word;
  c: cardinal;
  k: integer;

function Checksum(n: integer): byte;
var
  i: integer;
  sum: byte;
begin
  sum := 0;
  for i := 0 to n - 1 do sum := sum + buf[i];
  Result := sum;
end;

function Crc16(n: integer): word;
var
  i, bit: integer;
  crc: word;
begin
  crc := $FFFF;
  for i := 0 to n - 1 do
  begin
    crc := crc xor buf[i];
    for bit := 1 to 8 do
      if crc and 1 = 1 then crc := crc shr 1 xor $A001 else crc := crc shr 1;
  end;
  Result := crc;
end;

function Kinds(x: shortint; y: smallint): integer;
var
  b: byte;
  s: shortint;
begin
  b := 250;
  b := b + 10;
  s := x * 2;
  Result := b * 1000 + s;
  if b < 260 then Result := Result + 1;
  if y > -1 then Result := Result + 10;
  if -y = 1 then Result := Result + 100;
  s := -128;
  s := -s;
  Result := Result * 1000 + s;
end;

function Big(a: cardinal): cardinal;
begin
  Result := a * 2 + a div 3 - a mod 7;
end;

begin
  SetArrayLength(buf, 9);
  for k := 0 to 8 do buf[k] := k * 37 + $30;
  Writeln('checksum ' + IntToStr(Checksum(9)));
  Writeln('crc ' + IntToStr(Crc16(9)));
  Writeln('kinds ' + IntToStr(Kinds(100, -1)));
  c := 2000000000;
  c := c * 2 + 1;
  Writeln('big ' + IntToStr(Big(c) div 2) + ' ' + IntToStr(c mod 1000));
  w := 0;
  for k := 1 to 70000 do w := w + 1;
  Writeln('word ' + IntToStr(w));
  for w := 65534 to 65535 do k := w;
  Writeln('control ' + IntToStr(w) + ' ' + IntToStr(k));
end.

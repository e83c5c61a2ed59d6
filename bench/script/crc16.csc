// CRC-16/CCITT (polynomial $1021, bit by bit) over a 100 KB text, three passes.
const Size = 100000;
var s: string; i, k, b, crc, total: integer;
begin
  s := '';
  for i := 1 to Size do
    s := s + Chr(32 + (i * 7) mod 95);
  total := 0;
  for k := 1 to 3 do
  begin
    crc := $FFFF;
    for i := 1 to Length(s) do
    begin
      crc := crc xor (Ord(StrGet(s, i)) shl 8);
      for b := 1 to 8 do
        if (crc and $8000) <> 0 then
          crc := ((crc shl 1) xor $1021) and $FFFF
        else
          crc := (crc shl 1) and $FFFF;
    end;
    total := total + crc;
  end;
  Writeln('result ' + IntToStr(crc) + ' ' + IntToStr(total));
end.

// Text building with Copy and Pos.
const Letters = 'abcdefghijklmnopqrstuvwxyz';
var i, p, count: integer; s: string;
begin
  s := '';
  count := 0;
  for i := 1 to 3500000 do
  begin
    s := s + Copy(Letters, (i mod 26) + 1, 3);
    if Length(s) > 200 then
    begin
      p := Pos('xyz', s);
      count := count + p + Pos(Copy(Letters, (i mod 7) + 1, 1), s);
      s := Copy(s, p + 1, 50);
    end;
  end;
  Writeln('result ' + IntToStr(count) + ' ' + s);
end.

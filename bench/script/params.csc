// Procedures with string and var parameters.
var i, total: integer; s: string;

function Tag(n: integer): string;
begin
  Result := 'k' + IntToStr(n mod 97);
end;

procedure Append(var buf: string; w: string; var sum: integer);
begin
  buf := buf + w;
  sum := sum + Length(w);
  if Length(buf) > 60 then
    buf := Copy(buf, 31, 30);
end;

begin
  s := '';
  total := 0;
  for i := 1 to 1000000 do
    Append(s, Tag(i), total);
  Writeln('result ' + IntToStr(total) + ' ' + s);
end.

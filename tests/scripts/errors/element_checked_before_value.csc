// An element out of range is refused before its value is read, whatever fails in the value.
var own: array of integer; n: integer;

function Count: integer;
begin
  Writeln('counted');
  n := n + 1;
  Result := n;
end;

procedure Run;
begin
  SetArrayLength(own, 2);
  own[Count + 5] := Count + nobody;
end;

begin
  Run;
end.

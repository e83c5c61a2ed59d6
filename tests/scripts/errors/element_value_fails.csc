// An element assigned a value the walker cannot read: the index is worked out first, then what
// the value reads up to the name nobody declared, which fails there.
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
  own[Count] := Count + nobody;
end;

begin
  Run;
end.

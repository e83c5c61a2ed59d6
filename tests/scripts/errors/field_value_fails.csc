// A field assigned a value that fails: a freed object is refused first (a caught error), and
// for a live one what the value reads is worked out, then it fails at the name nobody declared.
type TItem = class
  public
    N: integer;
  end;
var n: integer;

function Count: integer;
begin
  Writeln('counted');
  n := n + 1;
  Result := n;
end;

procedure Run;
var o: TItem;
begin
  o := TItem.Create;
  o.N := Count * nobody;
end;

procedure Freed;
var o: TItem;
begin
  o := TItem.Create;
  o.Free;
  try
    o.N := Count * nobody;
  except
    Writeln('caught ' + GetLastErrorAsString);
  end;
end;

begin
  Freed;
  Run;
end.

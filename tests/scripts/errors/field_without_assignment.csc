// A field or a record's field named without ':=' fails there: a freed object is refused first (a
// caught error), a record's field is "assignment expected".
type TItem = class
  public
    N: integer;
  end;
  TP = record X: integer; end;
var g: TP;
procedure Run;
var o: TItem; p: TP;
begin
  o := TItem.Create;
  o.Free;
  try o.N 5; except Writeln('caught ' + GetLastErrorAsString); end;
  p.X 5;
end;
begin
  Run;
end.

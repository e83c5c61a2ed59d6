// An object's array field assigned from a constructor that cannot be read: the object is found
// first, so a freed one fails with "class already freed" before the element that cannot be.
type
  TRow = array of integer;
  THolder = class
  public
    Grid: array of TRow;
    procedure Fill(n: integer);
  end;

procedure THolder.Fill(n: integer);
begin
  Grid := [[n], [n, n]];
  Writeln('filled ' + IntToStr(GetArrayLength(Grid)));
  Free;
  Grid := [[n], [n, Undeclared]];
end;

var h: THolder;
begin
  h := THolder.Create;
  h.Fill(4);
end.

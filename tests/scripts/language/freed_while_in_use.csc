// A script that frees or shrinks what it is still writing to gets an error or a lost write,
// never a crash.
type
  TBox = class
  private
    FValue: integer;
  public
    property Value: integer read FValue write FValue;
  end;
var box: TBox; a: array of integer;

function FreeTheBox: integer;
begin
  box.Free;
  Result := 5;
end;

function Shrink: integer;
begin
  a := [1];
  Result := 7;
end;

begin
  a := [1, 2, 3];
  a[2] := Shrink;
  writeln('assigned into an element that was dropped meanwhile');
  box := TBox.Create;
  try
    box.Value := FreeTheBox;
  except
    writeln('property of an object freed meanwhile: class already freed');
  end;
end.

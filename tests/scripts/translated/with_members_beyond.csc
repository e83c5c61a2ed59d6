// A with statement's member that a global of its type also names: the member while the
// object is there, the global once the object (a global itself) is NIL, read, assigned and
// passed for a `var` parameter, with calls in the values; a read-only global is refused.
// Members of an object a property holds are read and assigned through the property.
type
  TInner = class
    Text: string;
  end;
  TBox = class
  private
    FInner: TInner;
  public
    Count: integer;
    Text: string;
    property Inner: TInner read FInner write FInner;
  end;
var
  o: TBox;
  Count, k: integer;
  Text: string;

procedure Add(var n: integer; by: integer); begin n := n + by; end;

function Drop(n: integer): integer;
begin
  o := nil;
  Result := n;
end;

procedure Run;
begin
  o := TBox.Create;
  o.Inner := TInner.Create;
  Count := 100;
  Text := 'global';
  with o do
  begin
    Count := 1;
    Add(Count, 2);
    Text := 'member ' + IntToStr(Count);
    Count := Count + Drop(10);
    Writeln(IntToStr(Count) + ' ' + Text);
    Add(Count, 5);
    Text := Text + '!';
  end;
  Writeln(IntToStr(Count) + ' ' + Text);
  o := TBox.Create;
  o.Inner := TInner.Create;
  o.Inner.Text := 'inner';
  Writeln(o.Inner.Text + ' ' + IntToStr(Length(o.Inner.Text)));
  o.Inner := nil;
  try
    Writeln(o.Inner.Text);
  except
    Writeln('missing inner object caught');
  end;
  with o do
    for Count := 1 to 2 do
    begin
      o := nil;
      Count := 5;
    end;
end;

begin
  Run;
end.

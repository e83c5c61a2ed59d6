// with works on objects, records, nested and on object properties; a nil object stops the run.
type
  TInner = class
    Text: string;
  end;
  TOuter = class
  private
    FInner: TInner;
  public
    Count: integer;
    property Inner: TInner read FInner write FInner;
  end;
  TPair = record a, b: integer; end;
var o: TOuter; p: TPair; Count: integer;
begin
  o := TOuter.Create;
  o.Inner := TInner.Create;
  with o, o.Inner do begin
    Count := 2;
    Text := 'through a property';
  end;
  if (o.Count = 2) and (Count = 0) then writeln('the with entry comes before the global');
  writeln(o.Inner.Text);
  with p do begin a := 1; b := a + 1; end;
  if p.b = 2 then writeln('with on a record variable');
  o := nil;
  with o do Count := 1;
end.

// After Free, a bare member name inside a method or a `with` gives the same catchable
// "class already freed" as `Self.X` or `o.X`; names that are no member still resolve as usual.
type
  TCounter = class
  public
    Count: integer;
    procedure Bump;
    procedure FreeThenField;
    procedure FreeThenMethod;
    procedure FreeThenSelfField;
  end;
var c: TCounter; Count: integer;

procedure Report(what: string);
begin
  writeln(what + ': ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString + ' at ' +
    IntToStr(GetLastErrorPosition));
end;

procedure TCounter.Bump;
begin
  Count := Count + 1;
end;

procedure TCounter.FreeThenField;
begin
  Free;
  Count := 1;
end;

procedure TCounter.FreeThenMethod;
begin
  Free;
  Bump;
end;

procedure TCounter.FreeThenSelfField;
begin
  Free;
  Self.Count := 1;
end;

begin
  c := TCounter.Create;
  try c.FreeThenField; except Report('bare field in a method'); end;
  c := TCounter.Create;
  try c.FreeThenMethod; except Report('bare method in a method'); end;
  c := TCounter.Create;
  try c.FreeThenSelfField; except Report('Self.field in a method'); end;
  c := TCounter.Create;
  try
    with c do
    begin
      Bump;
      Free;
      Count := 2;
    end;
  except
    Report('bare field in with');
  end;
  c := TCounter.Create;
  try
    with c do
    begin
      Free;
      Bump;
    end;
  except
    Report('bare method in with');
  end;
  c := TCounter.Create;
  with c do
  begin
    Free;
    writeln('other names still resolve: ' + IntToStr(Length('abc')));
  end;
  try c.Count := 3; except Report('o.field'); end;
end.

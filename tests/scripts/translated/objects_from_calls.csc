// Members of the objects functions and methods give: read, assigned and called through the
// call's result, the call made as the object is found; a result that is NIL or freed fails there.
type
  TNode = class
  public
    N: integer;
    Next: TNode;
    function Child: TNode;
    function Nth(k: integer): TNode;
    procedure Show;
  end;

function TNode.Child: TNode;
begin
  Result := Next;
end;

function TNode.Nth(k: integer): TNode;
begin
  Result := Self;
  while k > 0 do
  begin
    Result := Result.Next;
    k := k - 1;
  end;
end;

procedure TNode.Show;
begin
  Writeln('node ' + IntToStr(N));
end;

var root: TNode; calls: integer;

function First: TNode;
begin
  calls := calls + 1;
  Result := root;
end;

procedure Run;
var k: integer; last: TNode;
begin
  root := TNode.Create;
  root.N := 1;
  root.Next := TNode.Create;
  root.Next.N := 2;
  root.Next.Next := TNode.Create;
  root.Next.Next.N := 3;
  k := root.Child.N + First.Child.Child.N * 10 + root.Nth(2).N * 100;
  Writeln(IntToStr(k) + ' after ' + IntToStr(calls) + ' calls');
  First.Nth(1).N := 20;
  First.Child.Show;
  root.Nth(k - k + 2).Show;
  try
    k := root.Nth(3).N;
  except
    Writeln('nil: ' + GetLastErrorAsString);
  end;
  last := root.Nth(2);
  last.Free;
  try
    root.Child.Child.Show;
  except
    Writeln('freed: ' + GetLastErrorAsString);
  end;
end;

begin
  Run;
end.

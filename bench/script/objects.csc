// Objects made and freed: 20 rounds that build a linked list of 10,000 objects of two classes
// with a constructor, sum it through a virtual method, and free every object.
type
  TNode = class
  public
    Value: integer;
    Next: TNode;
    constructor Create(v: integer; n: TNode);
    function Sum: integer; virtual;
  end;
  TDouble = class(TNode)
  public
    function Sum: integer; override;
  end;

constructor TNode.Create(v: integer; n: TNode);
begin
  Value := v;
  Next := n;
end;

function TNode.Sum: integer;
begin
  Result := Value;
end;

function TDouble.Sum: integer;
begin
  Result := Value * 2;
end;

var head, p, q: TNode; i, rnd, total: integer;
begin
  total := 0;
  for rnd := 1 to 20 do
  begin
    head := nil;
    for i := 1 to 10000 do
      if i mod 3 = 0 then head := TDouble.Create(i, head) else head := TNode.Create(i, head);
    p := head;
    while p <> nil do
    begin
      total := (total + p.Sum) mod 1000003;
      q := p.Next;
      p.Free;
      p := q;
    end;
  end;
  Writeln('result ' + IntToStr(total));
end.

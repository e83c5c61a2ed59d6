// Chains through objects held in fields in translated code (`a.b.c`): read, assigned, methods
// called through them, from a local, a global array's element and a method's own field; a
// link left empty or freed fails at the member after it, caught and read back.
type
  TNode = class
  public
    Value: integer;
    Next: TNode;
    constructor Create(v: integer; n: TNode);
    function Twice: integer; virtual;
    function SecondValue: integer;
  end;
  TBig = class(TNode)
  public
    function Twice: integer; override;
  end;
  TBox = class
  public
    Inner: TNode;
  end;

var boxes: array of TBox;

constructor TNode.Create(v: integer; n: TNode);
begin
  Value := v;
  Next := n;
end;

function TNode.Twice: integer;
begin
  Result := Value * 2;
end;

function TBig.Twice: integer;
begin
  Result := Value * 200;
end;

// A bare field of the method's object, then its member.
function TNode.SecondValue: integer;
begin
  Result := Next.Value + Next.Next.Twice;
end;

function Chains: integer;
var head, p: TNode; s, code, freed: integer;
begin
  head := TNode.Create(1, TBig.Create(2, TNode.Create(3, nil)));
  s := head.Next.Value * 100 + head.Next.Next.Value;
  head.Next.Next.Value := 7;
  s := s + head.Next.Twice + head.Next.Next.Twice + head.SecondValue;
  p := head;
  while (p <> nil) and (p.Next <> nil) do
  begin
    s := s + p.Next.Value;
    p := p.Next;
  end;
  code := 0;
  freed := 0;
  try
    s := s + head.Next.Next.Next.Value;
  except
    code := GetLastErrorCode;
  end;
  head.Next.Free;
  try
    s := s + head.Next.Value;
  except
    freed := GetLastErrorCode;
  end;
  Writeln(IntToStr(s) + ' ' + IntToStr(code) + ' ' + IntToStr(freed));
  Result := s;
end;

procedure FillBoxes;
var i, s: integer;
begin
  SetArrayLength(boxes, 3);
  for i := 0 to 2 do
  begin
    boxes[i] := TBox.Create;
    boxes[i].Inner := TNode.Create(i + 1, nil);
  end;
  s := 0;
  for i := 0 to 2 do s := s + boxes[i].Inner.Twice + boxes[i].Inner.Value;
  Writeln(IntToStr(s));
  boxes[1].Inner := nil;
  Writeln(IntToStr(boxes[1].Inner.Value));
end;

begin
  Chains;
  FillBoxes;
end.

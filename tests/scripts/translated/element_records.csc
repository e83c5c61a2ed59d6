// Elements of arrays of records and of objects passed for var parameters: the element itself
// is the variable, held while the call runs, also when the callee resizes its array.
type
  TItem = record
    Key: integer;
    Name: string;
  end;
  TNode = class
    Value: integer;
  end;
var items: array of TItem; nodes: array of TNode;

procedure Swap(var a, b: TItem);
var t: TItem;
begin
  t := a;
  a := b;
  b := t;
end;

procedure Rename(var item: TItem; const name: string);
begin
  item.Name := name;
  item.Key := Length(name);
end;

procedure Empty(var item: TItem);
begin
  SetArrayLength(items, 0);
  item.Key := 99;
end;

procedure Replace(var node: TNode; value: integer);
begin
  node := TNode.Create;
  node.Value := value;
end;

procedure Clear(var node: TNode);
begin
  node := nil;
end;

procedure Run;
var k: integer; local: array of TItem; s: string;
begin
  SetArrayLength(items, 3);
  for k := 0 to 2 do begin
    items[k].Key := k;
    items[k].Name := 'item' + IntToStr(k);
  end;
  Swap(items[0], items[2]);
  Writeln(items[0].Name + ' ' + items[2].Name + ' ' + IntToStr(items[0].Key));
  s := 'renamed';
  Rename(items[1], s);
  Writeln(items[1].Name + ' ' + IntToStr(items[1].Key));
  SetArrayLength(local, 2);
  local[0].Name := 'local';
  Swap(local[0], items[1]);
  Writeln(local[0].Name + ' ' + items[1].Name);
  Swap(items[1], items[1]);
  Writeln(items[1].Name);
  Empty(items[2]);
  Writeln(IntToStr(GetArrayLength(items)));
  try
    Swap(items[0], local[1]);
  except
    Writeln('beyond: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  SetArrayLength(nodes, 2);
  Replace(nodes[1], 7);
  Writeln(IntToStr(nodes[1].Value));
  Clear(nodes[1]);
  if nodes[1] = nil then Writeln('cleared');
end;

begin
  Run;
end.

// Arrays assigned whole in translated code: locals, globals and `var` parameters of numbers,
// texts, objects and records; the dup is a value of its own (changing it leaves the original
// alone), an object element still names the same object.
type
  TPoint = record
    X, Y: integer;
  end;
  TItem = class
  public
    N: integer;
  end;
  TNumbers = array of integer;

var kept: TNumbers; names: array of string;

procedure Take(var into: TNumbers);
var mine: TNumbers; i: integer;
begin
  SetArrayLength(mine, 3);
  for i := 0 to 2 do mine[i] := i * 10;
  into := mine;
  mine[0] := 99;
  kept := into;
  into[1] := 77;
end;

procedure Run;
var a: TNumbers; texts: array of string; items, others: array of TItem; pts, dup: array of TPoint; i: integer;
begin
  Take(a);
  Writeln(IntToStr(a[0]) + ' ' + IntToStr(a[1]) + ' ' + IntToStr(kept[1]) + ' ' + IntToStr(GetArrayLength(kept)));
  SetArrayLength(texts, 2);
  texts[0] := 'one';
  texts[1] := 'two';
  names := texts;
  texts[0] := texts[0] + '!';
  Writeln(names[0] + ' ' + texts[0] + ' ' + names[1]);
  SetArrayLength(items, 2);
  for i := 0 to 1 do
  begin
    items[i] := TItem.Create;
    items[i].N := i + 1;
  end;
  others := items;
  others[1].N := 50;
  Writeln(IntToStr(items[1].N));
  SetArrayLength(pts, 2);
  pts[1].X := 5;
  dup := pts;
  dup[1].X := 6;
  Writeln(IntToStr(pts[1].X) + ' ' + IntToStr(dup[1].X));
  dup := pts;
  Writeln(IntToStr(dup[1].X) + ' ' + IntToStr(a[5]));
end;

begin
  Run;
end.

// Locals of a record type and of a procedure type given in the var section itself: each call
// has its own record, fields starting at zero, and its own procedure value.
var total: integer;

procedure Add(k: integer);
begin
  total := total + k;
end;

function Step(k: integer): integer;
var
  r: record x, y: integer; name: string; end;
  act: procedure(k: integer);
begin
  r.x := r.x + k;
  r.y := r.x * 2;
  r.name := r.name + 'p';
  act := @Add;
  act^(r.y);
  Result := r.x + r.y + Length(r.name);
end;

var i, sum: integer;
begin
  for i := 1 to 5 do sum := sum + Step(i);
  Writeln(IntToStr(sum) + ' ' + IntToStr(total));
end.

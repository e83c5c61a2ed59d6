// With over global records in translated code: a name is looked up in the statement's first
// entry first (local records too), then in an enclosing statement's; a record a procedure
// changes while the with statement runs is read afresh.
type TP = record x, y: integer; name: string; end;
var gp, gq: TP; t: integer;

procedure Bump;
begin
  gp.y := gp.y + 100;
end;

procedure Run;
var k, x2: integer; a, b: TP;
begin
  with a, b do
  begin
    x := 1;
    with gq do y := 9;
    y := 2;
  end;
  Writeln('locals: ' + IntToStr(a.x) + IntToStr(a.y) + IntToStr(b.x) + IntToStr(b.y) + ' ' + IntToStr(gq.y));
  for k := 1 to 10 do
    with gp do
    begin
      x := k;
      t := t + x + y;
      name := name + 'a';
    end;
  with gp, gq do
  begin
    y := 5;
    x := 7;
  end;
  with gp do
  begin
    Bump;
    x2 := y;
    Writeln('read after the call: ' + IntToStr(x2) + ', t ' + IntToStr(t));
  end;
end;

begin
  gq.x := 1;
  gp.y := 2;
  Run;
  with gq do t := t + x + gp.x;
  Writeln(IntToStr(t) + ' ' + gp.name + ' ' + IntToStr(gp.y) + ' ' + IntToStr(gq.x) + ' ' + IntToStr(gq.y));
end.

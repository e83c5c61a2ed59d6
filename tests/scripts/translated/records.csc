// Records in translated code: fields of local, global and `var` records, of records inside
// records and of records in a global array; a text field read before a call that changes it.
type
  TPoint = record
    x, y: double;
  end;
  TBody = record
    pos, vel: TPoint;
    mass: double;
    name: string;
  end;

var
  bodies: array of TBody;
  origin: TPoint;
  k: integer;

procedure Move(i: integer; dt: double);
begin
  bodies[i].pos.x := bodies[i].pos.x + bodies[i].vel.x * dt;
  bodies[i].pos.y := bodies[i].pos.y + bodies[i].vel.y * dt;
end;

function Energy: double;
var
  i: integer;
begin
  Result := 0;
  for i := 0 to GetArrayLength(bodies) - 1 do
    Result := Result + 0.5 * bodies[i].mass *
      (bodies[i].vel.x * bodies[i].vel.x + bodies[i].vel.y * bodies[i].vel.y);
end;

function Rename: string;
begin
  bodies[0].name := 'zz';
  Result := '!';
end;

procedure Nudge(var b: TBody);
begin
  b.mass := b.mass + 1;
  b.name := b.name + '+';
end;

procedure Run;
var
  p: TPoint;
  here: TBody;
  i, step: integer;
  s: string;
begin
  p.x := 1.5;
  p.y := p.x * 2;
  origin.x := p.y;
  for step := 1 to 1000 do
    for i := 0 to 2 do
      Move(i, 0.001);
  here.mass := 2;
  Nudge(here);
  Nudge(here);
  s := bodies[0].name + Rename + bodies[0].name;
  Writeln(FloatToStr(bodies[1].pos.x) + ' ' + FloatToStr(here.mass) + ' ' + here.name + ' ' + s + ' ' +
    FloatToStr(origin.x));
  Writeln(FloatToStr(Energy));
  bodies[3].mass := 1;
end;

begin
  SetArrayLength(bodies, 3);
  for k := 0 to 2 do
  begin
    bodies[k].vel.x := k + 1;
    bodies[k].vel.y := 2 * k;
    bodies[k].mass := 10 - k;
    bodies[k].name := 'b' + IntToStr(k);
  end;
  Run;
end.

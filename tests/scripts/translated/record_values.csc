// Records as whole values in translated code: assigned between local and global variables,
// passed by value (the callee changes its own copy only, also when it runs from its tokens)
// and by reference; a record read after a call that changes it keeps what it had.
type
  TPoint = record
    X, Y: integer;
    Tag: string;
  end;

var origin, last: TPoint;

function Norm(p: TPoint): integer;
begin
  p.X := p.X * 2;
  p.Tag := p.Tag + '!';
  Result := p.X + p.Y;
end;

function Walked(p: TPoint; k: integer): integer;
var v: variant;
begin
  v := k;
  p.Y := p.Y + k;
  Result := p.X * 100 + p.Y;
end;

procedure Move(var p: TPoint; dx: integer);
begin
  p.X := p.X + dx;
  last := p;
end;

function Bump: integer;
begin
  origin.X := origin.X + 1000;
  Result := 1;
end;

procedure Run;
var a, b: TPoint; i, sum: integer;
begin
  a.X := 1; a.Y := 2; a.Tag := 'a';
  sum := 0;
  for i := 1 to 5 do
  begin
    b := a;
    Move(b, i);
    sum := sum + Norm(b) + Walked(b, i) + Norm(origin);
    a := last;
  end;
  origin := a;
  Writeln(IntToStr(sum) + ' ' + IntToStr(a.X) + ' ' + a.Tag + ' ' + IntToStr(b.X) + ' ' + b.Tag + ' ' +
    IntToStr(origin.X));
end;

// The record is copied before Bump changes it.
procedure Late;
begin
  Writeln(IntToStr(Walked(origin, Bump)) + ' ' + IntToStr(origin.X));
end;

begin
  Run;
  Late;
end.

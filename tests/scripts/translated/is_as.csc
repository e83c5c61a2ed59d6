// Objects tested and cast against classes in translated code: `is` is true when either class
// descends from the other; `as` keeps the object, fails on a missing one (class is not
// created), and a cast assigned to a variable of a class the object does not descend from is a
// type mismatch.
type
  TA = class
  public
    V: integer;
    function Get: integer; virtual;
  end;
  TB = class(TA)
  public
    function Get: integer; override;
  end;
  TC = class
  end;

function TA.Get: integer;
begin
  Result := V;
end;

function TB.Get: integer;
begin
  Result := V * 10;
end;

procedure Run;
var a, x: TA; b: TB; c: TC; k, n: integer; flags: string;
begin
  a := TA.Create;
  a.V := 2;
  x := TB.Create;
  x.V := 3;
  c := TC.Create;
  n := 0;
  for k := 1 to 5 do
    if x is TB then n := n + 1;
  flags := '';
  if a is TB then flags := flags + 'a-is-TB ';
  if x is TA then flags := flags + 'x-is-TA ';
  if not (c is TA) then flags := flags + 'c-not-TA ';
  b := nil;
  if b is TA then flags := flags + 'never';
  Writeln(IntToStr(n) + ' ' + flags);
  b := x as TB;
  Writeln('cast ' + IntToStr(b.Get));
  a := x as TA;
  Writeln('up ' + IntToStr(a.Get));
  try
    b := b as TB;
    b := nil;
    b := b as TB;
  except
    Writeln('missing: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  // A type mismatch ends the run.
  a := TA.Create;
  b := a as TB;
  Writeln('never');
end;

begin
  Run;
end.

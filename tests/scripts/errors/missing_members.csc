// A member an object's class or a record does not have fails where it is reached: after the
// operands before it, once the object is found there and alive (a freed one is caught first).
type
  TThing = class
    Size: integer;
  end;

function F(n: integer): integer;
begin
  Writeln('F ' + IntToStr(n));
  Result := n;
end;

procedure Run(k: integer);
var t: TThing; x: integer;
begin
  Writeln('run ' + IntToStr(k));
  t := TThing.Create;
  if k = 1 then t.Free;
  if k > 0 then
    try
      x := F(k) + t.Sise;
    except
      Writeln('caught: ' + GetLastErrorAsString);
    end;
end;

begin
  Run(0);
  Run(1);
  Run(2);
end.

// A case selector with a '/' at its own level is made EXTENDED first: a comparison there is a
// type mismatch where the selector ends, after its calls are made.
var i: integer;

function Half(k: integer): integer;
begin
  Writeln('worked out');
  Result := k div 2;
end;

procedure Run;
begin
  for i := 1 to 3 do
    case Half(i) / 2 = 1 of
      True: Writeln('one');
    end;
end;

begin
  Run;
end.

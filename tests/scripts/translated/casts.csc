// Objects cast to a class, CLASS(expression): read, called, assigned and passed, members of a
// cast written, and the casts that fail.
type
  TAnimal = class
    Name: string;
    function Sound: string; virtual;
  end;
  TDog = class(TAnimal)
    Tricks: integer;
    Friend: TAnimal;
    function Sound: string; override;
  end;

function TAnimal.Sound: string; begin Result := '...'; end;
function TDog.Sound: string; begin Result := 'woof'; end;

procedure Show(a: TAnimal);
begin
  Writeln(a.Name + ' says ' + a.Sound);
end;

function Tricks(a: TAnimal): integer;
begin
  Result := TDog(a).Tricks;
end;

procedure Run;
var a, b: TAnimal; d: TDog; k, total: integer;
begin
  a := TDog.Create;
  a.Name := 'Rex';
  TDog(a).Tricks := 3;
  TDog(a).Friend := TAnimal.Create;
  TDog(a).Friend.Name := 'Tom';
  Writeln(TDog(a).Friend.Name + ' ' + IntToStr(Tricks(a)));
  d := TDog(a);
  Show(TAnimal(d));
  Writeln(TDog(a).Sound + ' ' + TAnimal(a).Sound);
  total := 0;
  for k := 1 to 1000 do total := total + TDog(a).Tricks;
  Writeln(IntToStr(total));
  b := nil;
  try
    Writeln(IntToStr(TDog(b).Tricks));
  except
    Writeln('nil: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  d := TDog(nil);
  if d = nil then Writeln('cast of nil');
  a.Free;
  try
    Writeln(IntToStr(TDog(a).Tricks));
  except
    Writeln('freed: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  // A cast to a class the object is not of is no run-time error: it ends the run.
  b := TAnimal.Create;
  Writeln(IntToStr(TDog(b).Tricks));
end;

begin
  Run;
end.

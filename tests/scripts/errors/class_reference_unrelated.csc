// A class reference takes classes related to its own, either way; another is a type mismatch.
type
  TAnimal = class end;
  TRock = class end;
  TAnimalClass = class of TAnimal;
var kind: TAnimalClass;
begin
  kind := TAnimal;
  kind := TRock;
  Writeln('never');
end.

// A constructor called through a class reference is found in the class it holds before its
// arguments are read: a class without it fails there, whatever the arguments.
type
  TPart = class
    constructor Make(n: integer);
  end;
  TPartClass = class of TPart;

constructor TPart.Make(n: integer);
begin
end;

var k: TPartClass; p: TPart;
begin
  k := TObject;
  p := k.Make(1 + );
end.

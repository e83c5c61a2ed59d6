// A property's READ function gives the property's type.
type TFoo = class
  function GetP: string;
  property P: integer read GetP;
end;
begin end.

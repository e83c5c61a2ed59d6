type TFoo = class
  function GetP: string;
  property P: integer read GetP;
end;
begin end.

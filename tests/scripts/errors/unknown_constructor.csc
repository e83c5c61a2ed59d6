// A class's member that it does not have fails where it is named, before the arguments after it
// are read.
type TFoo = class public constructor Make(n: integer); end;
constructor TFoo.Make(n: integer); begin end;
function F: integer;
begin
  Writeln('never called');
  Result := 1;
end;
procedure P;
var o: TFoo;
begin
  Writeln('before');
  o := TFoo.Mak(F);
end;
begin
  P;
end.

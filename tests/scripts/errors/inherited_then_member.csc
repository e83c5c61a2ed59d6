// A member after a bare INHERITED goes on from what the inherited call gives: a constructor
// gives nothing, and that is a "type mismatch" after it ran.
type TA = class public constructor Create; end;
  TB = class(TA) public constructor Create; end;
constructor TA.Create; begin Writeln('A'); end;
constructor TB.Create;
begin
  Writeln('B');
  inherited. Create;
  Writeln('never');
end;
var b: TB;
begin
  b := TB.Create;
end.

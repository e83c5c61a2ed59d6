// A for loop's global control is read-only while the loop runs: a statement that assigns it is
// refused as soon as the control is named, before anything in it is read; so is a loop on it.
var i: integer;
function F: integer;
begin
  Writeln('never called');
  Result := 1;
end;
procedure P;
begin
  for i := 1 to 2 do
    i := F + ;
end;
begin
  P;
end.

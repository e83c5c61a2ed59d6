// The text ends inside a branch not taken: stepping over it fails where the text ends.
var i: integer;
begin
  i := 0;
  while i < 2 do i := i + 1;
  Writeln(IntToStr(i));
  if i = 1 then begin
    Writeln('never');
    if i = 2 then begin Writeln('nor') end;

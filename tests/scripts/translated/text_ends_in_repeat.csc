// The text ends inside a repeat that a break leaves: stepping over the rest of the statement
// runs into the end of the text, after the handler calls for the blocks in it.
var i: integer;
begin
  i := 0;
  repeat
    i := i + 1;
    Writeln(IntToStr(i));
    if i = 2 then break;
    begin i := i + 0 end;

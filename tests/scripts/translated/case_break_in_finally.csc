// A break in the FINALLY part of a try inside a case branch: when the part runs for an Exit the
// break is lost and the Exit goes on; when it runs after the body ends, the break leaves the branch
// and the case reads it as its next label.
procedure Leave(exits: boolean);
var i: integer;
begin
  for i := 1 to 3 do
    case i of
      1: try
           if exits then Exit;
         finally
           Writeln('finally ' + IntToStr(i));
           break;
         end;
    end;
  Writeln('after the loop');
end;

begin
  Leave(True);
  Leave(False);
end.

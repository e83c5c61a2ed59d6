// Break is no statement in the else part of a case either: there it is "end expected".
var i: integer;
begin
  for i := 1 to 3 do
    case i of
      1: writeln('one');
    else
      break;
    end;
end.

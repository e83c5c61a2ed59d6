// Break is no statement in a case branch, even inside a loop: "error in expression".
var i: integer;
begin
  for i := 1 to 3 do
    case i of
      2: break;
    end;
end.

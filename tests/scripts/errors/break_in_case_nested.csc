// A break inside a block and an if of a case branch leaves them, and the case then reads it as
// the branch's next label: "error in expression".
var i, total: integer;

procedure Run;
begin
  for i := 1 to 3 do
    case i of
      1: total := total + 1;
      2: begin
           total := total + 10;
           if total > 5 then break else total := 0;
         end;
    end;
end;

begin
  Run;
end.

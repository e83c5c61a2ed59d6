var i: integer;
begin
  for i := 1 to 3 do
    case i of
      1: writeln('one');
    else
      break;
    end;
end.

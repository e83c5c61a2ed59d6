// The else part of a case takes one statement; a second one is "end expected" when reached.
var i: integer;
begin
  case i of
    1: writeln('1');
  else
    writeln('else');
    writeln('x');
  end;
end.

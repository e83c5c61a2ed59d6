var i: integer;
begin
  case i of
    1: writeln('1');
  else
    writeln('else');
    writeln('x');
  end;
end.

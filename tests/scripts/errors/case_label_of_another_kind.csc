// A case label of another kind than the selector fails when it is read, after the arms before
// it ran or were stepped over; nothing after it is read.
procedure P(i: integer);
begin
  case i of
    1: Writeln('one');
    2, 'two': Writeln('never');
    3 :: ) this is never read
  end;
end;
begin
  P(1);
end.

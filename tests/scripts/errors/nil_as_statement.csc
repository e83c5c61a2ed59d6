// NIL is no variable: named as a statement it is "variable expected" where the statement goes on.
procedure Run;
begin
  Writeln('before');
  nil
  Writeln('never');
end;

begin
  Run;
end.

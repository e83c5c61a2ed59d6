// A procedure named where a value is wanted is called (and what is left of it evaluated first),
// then the expression fails where it finds no value; a member of it is a type mismatch.
var n: integer;

function First: integer;
begin
  Writeln('first');
  Result := 1;
end;

procedure Late;
begin
  Writeln('late ran');
  n := 5;
end;

procedure Run;
begin
  n := First + Late;
  Writeln('never');
end;

begin
  Run;
end.

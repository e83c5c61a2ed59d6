// A member of a procedure named where a value is wanted: the procedure is called, then the
// member is a type mismatch.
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
  n := First + Late.X;
  Writeln('never');
end;

begin
  Run;
end.

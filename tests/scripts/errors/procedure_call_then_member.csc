// A call of a procedure as a statement followed by a member: the call is made, then the member
// is a type mismatch.
var n: integer;
procedure Late(k: integer);
begin
  Writeln('late ran ' + IntToStr(k));
end;
procedure Run;
begin
  n := 2;
  Late(n).X := 4;
end;
begin
  Run;
end.

// A var parameter given something no variable starts with: the arguments before it are read
// (a call among them runs), then "identifier expected" there.
function F: integer;
begin
  Writeln('called first');
  Result := 1;
end;
procedure P(a: integer; var x: integer);
begin
end;
procedure Run;
begin
  P(F, 5);
end;
begin
  Run;
end.

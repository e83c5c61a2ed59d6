unit Tools;
var ran: integer;
procedure Never;
begin
  writeln('never');
end;
end.

// ASSIGNED takes objects, class references, procedure values and variants.
var i: integer;
begin
  writeln('before');
  if ASSIGNED(i) then writeln('not reached');
end.

// Arguments are separated by commas, not semicolons.
procedure P(a, b: integer);
begin
end;
begin
  P(1; 2);
end.

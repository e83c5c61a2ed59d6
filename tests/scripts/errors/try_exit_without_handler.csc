// An Exit in a try body without a handler sends the walker looking for one: it fails where the
// search does ("except expected" at the END that closes the body).
procedure P;
begin
  try
    Writeln('before');
    Exit;
    never := 1;
  end;
end;
begin
  P;
end.

// A (* comment that is never closed is "comment error" at its first character.
begin
  (* never closed
end.

begin
  (* never closed
end.

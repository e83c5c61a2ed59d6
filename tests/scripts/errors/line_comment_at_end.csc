// A // comment on the last line needs a line end after it.
begin
end. // no line end after this
begin
end. // no line end after this
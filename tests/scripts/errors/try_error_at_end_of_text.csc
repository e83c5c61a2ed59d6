// A run-time error in a try body that the text ends in: looking for the handler runs into the
// end of the text.
var i, zero: integer;
begin
  zero := 0;
  try
    Writeln('before');
    i := 1 div zero;
    never := 1;

// The main block's END is followed by a period.
begin
  writeln('ran');
end

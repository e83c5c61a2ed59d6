// Texts longer than the library makes end the run instead of taking the machine's memory.
program big;
var t: string;
begin
  SetLength(t, 1000);
  Writeln(IntToStr(Length(t)) + ' ' + IntToStr(Length(Replicate('ab', 5))));
  SetLength(t, 2000000000);
  Writeln('never');
end.

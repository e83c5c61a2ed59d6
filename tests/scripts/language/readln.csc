var s: string;
begin
  Readln(s);
  Writeln('first: ' + s);
  Readln(s);
  Writeln('second: ' + s);
  Readln(s);
  Writeln('after the end: [' + s + ']');
end.

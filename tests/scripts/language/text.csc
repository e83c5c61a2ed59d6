// Strings and characters join with '+'; a char takes only a text of exactly one character.
var s, t: string; c, d: char;
begin
  s := 'a' + 'b';
  writeln(s);
  c := 'x';
  s := c + 'yz';
  writeln(s);
  s := c + c;
  writeln(s);
  t := s + c;
  writeln(t);
  // A char takes only a text of exactly one character.
  d := s;
  writeln('never here');
end.

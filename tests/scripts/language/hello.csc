program Hello;
{ The smallest program that says something, with every kind of comment. }
(* Writeln and ShowMessage both print a line. *)
begin
  Writeln('Hello, world');  // a line comment
  writeln('');
  SHOWMESSAGE('shown');
end.

// A class named alone as a statement does nothing, and what follows it starts the next statement;
// an element of it is a type mismatch.
type
  TThing = class
  public
    N: integer;
  end;

procedure Run(k: integer);
begin
  TThing Writeln('after the class ' + IntToStr(k));
  if k > 1 then TThing[k];
end;

begin
  Run(1);
  Run(2);
end.

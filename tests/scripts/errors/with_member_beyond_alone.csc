// A with statement's member that a global of its type also names, its object gone (NIL): named
// without ':=', it is the global, so the run fails with "assignment expected" there, not with
// "class is not created".
type
  TBox = class
  public
    Text: string;
  end;
var
  o: TBox;
  Text: string;

procedure Run;
begin
  o := TBox.Create;
  with o do
  begin
    Text := 'member';
    o := nil;
    Writeln(Text + '!');
    Text :- Text + '?';
  end;
end;

begin
  Run;
end.

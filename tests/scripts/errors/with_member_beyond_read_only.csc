// The same where the global is the control of a loop that runs: refused as "variable expected".
type
  TBox = class
  public
    Count: integer;
  end;
var
  o: TBox;
  Count: integer;

procedure Run;
begin
  o := TBox.Create;
  for Count := 1 to 2 do
    with o do
    begin
      Writeln(IntToStr(Count));
      o := nil;
      Count 5;
    end;
end;

begin
  Run;
end.

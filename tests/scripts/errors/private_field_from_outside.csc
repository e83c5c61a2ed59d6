// A private field is seen by the class's own methods only.
type TFoo = class
  private
    FSecret: integer;
  public
    procedure Show;
end;
var f: TFoo;
procedure TFoo.Show;
begin
  FSecret := 7;
  if FSecret = 7 then writeln('inside a method it works');
end;
begin
  f := TFoo.Create;
  f.Show;
  f.FSecret := 1;
end.

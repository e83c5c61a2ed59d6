// ProcessMessages runs pending window events; a window left open at the end goes with the run.
var f: TForm; e: TEdit; changes: integer;

procedure Changed(Sender: TObject);
begin
  changes := changes + 1;
  writeln('changed to ' + TEdit(Sender).Text);
end;

begin
  f := TForm.Create;
  f.Caption := 'Left open';
  e := TEdit.Create(f);
  e.OnChange := @Changed;
  e.Text := 'one';
  e.Text := 'two';
  f.Visible := true;
  f.Center;
  ProcessMessages;
  writeln(IntToStr(changes) + ' changes');
end.

// An error in an event handler stays the engine's error: the run ends where the event came from.
// A floating-point failure there becomes an error with its text, since it may not cross the
// window system's event dispatch.
var f: TForm; e: TEdit;

procedure Faulty(Sender: TObject);
begin
  writeln('handler sees ' + TEdit(Sender).Text);
  writeln(FloatToStr(SQRT(-1)));
end;

procedure Refusing(Sender: TObject);
begin
  RaiseError(32770, '');
end;

begin
  f := TForm.Create;
  e := TEdit.Create(f);
  e.OnChange := @Faulty;
  try
    e.Text := 'x';
  except
    writeln('caught ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString);
  end;
  e.OnChange := @Refusing;
  e.Text := 'y';
  writeln('not reached');
end.

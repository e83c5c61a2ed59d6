// Controls whose native control is missing, freed or unfit give "command is not supported".
var f: TForm; b: TButton; l: TLabel; c: TControl; e: TEdit;

procedure Caught(what: string);
begin
  writeln(what + ': ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString);
end;

begin
  f := TForm.Create;
  l := TLabel.Create(f);
  try b := TButton.Create(l); except Caught('a label holds no controls'); end;
  try c := TControl.Create(nil); except Caught('TControl alone'); end;
  try c := TControl.Create(f); except Caught('TControl with a parent'); end;
  b := TButton.Create(f);
  b.Free;
  try b.Caption := 'x'; except Caught('caption after Free'); end;
  try writeln(IntToStr(b.Left)); except Caught('left after Free'); end;
  try b.Free; except Caught('second Free'); end;
  e := TEdit.Create(nil);
  e.Text := 'a control without parent still works';
  writeln(e.Text);
  f.Free;
  try f.Caption := 'y'; except Caught('window after Free'); end;
  l.Caption := 'the label outlives its window';
  writeln(l.Caption);
  if l.Parent = f then writeln('Parent still names the freed window');
end.

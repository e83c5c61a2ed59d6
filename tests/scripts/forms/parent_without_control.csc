// A parent whose native control is gone is not a control: a type mismatch, which ends the run.
var f: TForm; b: TButton;
begin
  f := TForm.Create;
  f.Free;
  try
    b := TButton.Create(f);
  except
    writeln('not reached');
  end;
end.

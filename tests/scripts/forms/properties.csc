// A script-built window and its controls: properties read back what was set.
var f: TForm; b: TButton; l: TLabel; e: TEdit; m: TMemo;

function YesNo(x: boolean): string;
begin
  if x then Result := 'yes' else Result := 'no';
end;

begin
  f := TForm.Create;
  f.Caption := 'Settings';
  f.SetBounds(10, 20, 300, 200);
  writeln(f.Caption + ' ' + IntToStr(f.Left) + ' ' + IntToStr(f.Top) + ' ' + IntToStr(f.Width) + ' ' +
    IntToStr(f.Height) + ' shown ' + YesNo(f.Visible));
  f.Width := 320;
  f.Left := 5;
  writeln('moved ' + IntToStr(f.Left) + ' ' + IntToStr(f.Width) + ' ' + IntToStr(f.Height));
  writeln('border ' + IntToStr(f.BorderStyle) + ' icons ' + IntToStr(f.BorderIcons));
  f.BorderStyle := 7;
  writeln('after 7 ' + IntToStr(f.BorderStyle));
  f.BorderStyle := bsDialog;
  writeln('dialog ' + IntToStr(f.BorderStyle));
  f.BorderStyle := bsNone;
  writeln('none ' + IntToStr(f.BorderStyle));
  f.BorderStyle := bsSingle;
  writeln('single ' + IntToStr(f.BorderStyle));
  f.BorderIcons := BiSystemMenu + biMaximize;
  writeln('icons ' + IntToStr(f.BorderIcons));
  f.Color := $123456;
  writeln('color ' + IntToStr(f.Color));

  b := TButton.Create(f);
  b.Caption := '&OK';
  b.SetBounds(8, 8, 80, 24);
  b.Default := true;
  b.Cancel := false;
  writeln('button ' + b.Caption + ' ' + IntToStr(b.Left) + ' ' + IntToStr(b.Width) + ' default ' +
    YesNo(b.Default) + ' cancel ' + YesNo(b.Cancel) + ' visible ' + YesNo(b.Visible) + ' enabled ' +
    YesNo(b.Enabled));
  b.Enabled := false;
  b.Visible := false;
  writeln('button enabled ' + YesNo(b.Enabled) + ' visible ' + YesNo(b.Visible));
  if b.Parent = f then writeln('button parent is the window');

  l := TLabel.Create(f);
  l.Caption := '<b>not markup</b>';
  l.FontName := 'Courier New';
  l.FontSize := 14;
  l.FontColor := $0000FF;
  l.FontStyle := fsBold + fsStrikeOut;
  l.Color := $00FF00;
  writeln('label ' + l.Caption + ' ' + l.FontName + ' ' + IntToStr(l.FontSize) + ' ' + IntToStr(l.FontColor) +
    ' ' + IntToStr(l.FontStyle) + ' ' + IntToStr(l.Color));
  l.FontStyle := fsItalic + fsUnderline;
  writeln('label style ' + IntToStr(l.FontStyle));

  e := TEdit.Create(f);
  e.Text := 'typed';
  e.ReadOnly := true;
  writeln('edit ' + e.Text + ' read-only ' + YesNo(e.ReadOnly));

  m := TMemo.Create(f);
  m.Text := 'one'#13#10'two';
  m.Readonly := true;
  writeln('memo lines ' + IntToStr(Pos(#13#10, m.Text)) + ' ' + IntToStr(Length(m.Text)) + ' read-only ' + YesNo(m.Readonly));
  m.Text := 'a'#10'b';
  writeln('memo from LF ' + IntToStr(Length(m.Text)));

  f.Visible := true;
  writeln('shown ' + YesNo(f.Visible));
  ProcessMessages;
  f.Close;
  writeln('closed, shown ' + YesNo(f.Visible));
end.

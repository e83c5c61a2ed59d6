// TIfStringList: a list of texts that lives until the script frees it or the run ends.
var l, never: TIfStringList; i: integer;

procedure Caught;
begin
  writeln('caught ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString);
end;

begin
  l := TIfStringList.Create;
  writeln('add ' + IntToStr(l.Add('a')) + ' ' + IntToStr(l.Add('b')) + ' ' + IntToStr(l.Add('c')));
  writeln('count ' + IntToStr(l.Count));
  writeln('item 1 [' + l.GetItem(1) + '] item 5 [' + l.GetItem(5) + '] item -1 [' + l.GetItem(-1) + ']');
  l.SetItem(1, 'B');
  l.SetItem(9, 'ignored');
  l.Delete(0);
  l.Delete(7);
  for i := 0 to l.Count - 1 do writeln('  ' + IntToStr(i) + ' ' + l.GetItem(i));
  l.Clear;
  writeln('cleared ' + IntToStr(l.Count));
  l.Free;
  try writeln(IntToStr(l.Count)); except Caught; end;
  try l.Add('x'); except Caught; end;
  try l.Free; except Caught; end;
  never := TIfStringList.Create;
  never.Add('left for the end of the run');
end.

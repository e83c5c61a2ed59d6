// The error routines read the error the innermost try caught; RaiseError raises a script's own.
var a: array of integer;

procedure Report;
begin
  writeln(IntToStr(GetLastErrorCode) + ' [' + GetLastErrorParam + '] ' + GetLastErrorModule + ' ' +
    IntToStr(GetLastErrorPosition) + ' ' + GetLastErrorAsString);
end;

begin
  writeln('none yet: ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString);
  try RaiseError(5, 'boom'); except Report; end;
  try RaiseError(32770, 'ignored text'); except Report; end;
  try RaiseError(40000, 'custom'); except Report; end;
  try a[3] := 1; except Report; end;
  try
    try RaiseError(1, 'inner'); finally writeln('finally'); end;
  except
    Report;
  end;
  RaiseError(7, 'the end');
  writeln('not reached');
end.

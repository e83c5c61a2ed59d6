// Routines on ordinals, arrays and types, whose parameters take values of any type.
type
  T = (a, b, c);
  TThing = class
  end;
  TThingClass = class of TThing;
  TProc = procedure;
var
  v: T; arr: array of integer; words: array of string; i: integer; s: string; ch: char;
  o: TThing; k: TThingClass; p: TProc; r: extended;

procedure Nothing; begin end;

procedure Show(name, value: string);
begin
  writeln(name + ' [' + value + ']');
end;

function YesNo(x: boolean): string;
begin
  if x then Result := 'yes' else Result := 'no';
end;

procedure Caught;
begin
  writeln('caught ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString);
end;

begin
  Show('GETTYPE string', GETTYPE(s));
  Show('GETTYPE literal', GETTYPE(5));
  Show('GETTYPE enumeration', GETTYPE(v));
  Show('GETTYPE anonymous array', GETTYPE(arr));
  Show('GETTYPE char', GETTYPE(ch));
  Show('GETTYPE extended', GETTYPE(r));
  Show('GETTYPE object', GETTYPE(o));

  arr := [1, 2, 3];
  Show('GETARRAYLENGTH', IntToStr(GETARRAYLENGTH(arr)));
  Show('LOW of an array', IntToStr(LOW(arr)));
  Show('HIGH of an array', IntToStr(HIGH(arr)));
  SETARRAYLENGTH(arr, 5);
  Show('grown', IntToStr(GETARRAYLENGTH(arr)) + ' ' + IntToStr(arr[0]) + ' ' + IntToStr(arr[4]));
  SETARRAYLENGTH(arr, 2);
  Show('shrunk', IntToStr(GETARRAYLENGTH(arr)) + ' ' + IntToStr(arr[1]));
  SETARRAYLENGTH(arr, -5);
  Show('emptied', IntToStr(GETARRAYLENGTH(arr)));
  Show('HIGH of an empty array', IntToStr(HIGH(arr)));
  SETARRAYLENGTH(words, 2);
  words[1] := 'new';
  Show('new text elements', '"' + words[0] + '" "' + words[1] + '"');

  Show('ASSIGNED unset object', YesNo(ASSIGNED(o)));
  o := TThing.Create;
  Show('ASSIGNED object', YesNo(ASSIGNED(o)));
  o.Free;
  Show('ASSIGNED freed object', YesNo(ASSIGNED(o)));
  Show('ASSIGNED unset class reference', YesNo(ASSIGNED(k)));
  k := TThing;
  Show('ASSIGNED class reference', YesNo(ASSIGNED(k)));
  Show('ASSIGNED unset procedure', YesNo(ASSIGNED(p)));
  p := @Nothing;
  Show('ASSIGNED procedure', YesNo(ASSIGNED(p)));

  Show('ORD A', IntToStr(ORD('A')));
  ch := 'z';
  Show('ORD char', IntToStr(ORD(ch)));
  Show('ORD enumeration', IntToStr(ORD(c)));
  try Show('ORD AB', IntToStr(ORD('AB'))); except Caught; end;
  try Show('ORD empty', IntToStr(ORD(''))); except Caught; end;

  v := SUCC(b);
  Show('SUCC b is c', YesNo(v = c));
  v := PRED(b);
  Show('PRED b is a', YesNo(v = a));
  Show('HIGH of T', IntToStr(ORD(HIGH(v))));
  Show('LOW of T', IntToStr(ORD(LOW(v))));
  Show('GETTYPE of SUCC', GETTYPE(SUCC(a)));
  try v := SUCC(c); except Caught; end;
  try v := PRED(a); except Caught; end;
  Show('unchanged after refusals', IntToStr(ORD(v)));
end.

// Raw conversions: a number's bytes, least significant first, in a text of its size, and back.
procedure Show(name, value: string);
begin
  writeln(name + ' [' + value + ']');
end;

function Bytes(s: string): string;
var i: integer;
begin
  Result := IntToStr(Length(s)) + ':';
  for i := 1 to Length(s) do Result := Result + ' ' + IntToStr(ORD(Copy(s, i, 1)));
end;

procedure Caught;
begin
  writeln('caught ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString);
end;

begin
  Show('Integer 1', Bytes(TransformIntegertoString(1)));
  Show('Integer -2', Bytes(TransformIntegertoString(-2)));
  Show('SmallInt 258', Bytes(TransformSmallInttoString(258)));
  Show('Byte 200', Bytes(TransformBytetoString(200)));
  Show('ShortInt -1', Bytes(TransformShortIntToString(-1)));
  Show('Word 513', Bytes(TransformWordtoString(513)));
  Show('Single 1', Bytes(TransformSingleToString(1)));
  Show('Double 1', Bytes(TransformDoubleToString(1)));
  Show('Extended 1', Bytes(TransformExtendedToString(1)));

  Show('Word back', IntToStr(TransformStringToWord(TransformWordtoString(513))));
  Show('Integer back', IntToStr(TransformStringToInteger(TransformIntegertoString(-123456789))));
  Show('SmallInt back', IntToStr(TransformStringToSmallInt(TransformSmallInttoString(-300))));
  Show('Byte back', IntToStr(TransformStringToByte(Chr(255))));
  Show('ShortInt back', IntToStr(TransformStringToShortInt(Chr(255))));
  Show('Single back', FloatToStr(TransformStringToSingle(TransformSingleToString(0.5))));
  Show('Double back', FloatToStr(TransformStringToDouble(TransformDoubleToString(-1.25))));
  Show('Extended back', FloatToStr(TransformStringToExtended(TransformExtendedToString(PI))));
  Show('Integer from bytes', IntToStr(TransformStringToInteger(#1#2#0#0)));

  try Show('Single of abc', FloatToStr(TransformStringToSingle('abc'))); except Caught; end;
  try Show('Word of one byte', IntToStr(TransformStringToWord('a'))); except Caught; end;
  try Show('Extended of 11 bytes', FloatToStr(TransformStringToExtended('12345678901'))); except Caught; end;
  try Show('Byte of empty', IntToStr(TransformStringToByte(''))); except Caught; end;
end.

// Dates are days since 30 December 1899 with the time of day as the fraction. Texts follow
// the user's formats: this suite runs with the C locale (short date "d MMM yyyy", long time
// "HH:mm:ss").
var d, t, today: TDateTime; y, m, dd, h, mi, s, ms: word;

procedure Show(name, value: string);
begin
  writeln(name + ' [' + value + ']');
end;

procedure Caught;
begin
  writeln('caught ' + IntToStr(GetLastErrorCode) + ' ' + GetLastErrorAsString);
end;

begin
  Show('day 0', FloatToStr(EncodeDate(1899, 12, 30)));
  Show('1 Jan 1900', FloatToStr(EncodeDate(1900, 1, 1)));
  Show('16 Jan 2013', FloatToStr(EncodeDate(2013, 1, 16)));
  Show('29 Feb 2000', FloatToStr(EncodeDate(2000, 2, 29)));
  Show('1 Jan 0001', FloatToStr(EncodeDate(1, 1, 1)));
  Show('31 Dec 9999', FloatToStr(EncodeDate(9999, 12, 31)));
  try d := EncodeDate(2013, 2, 30); except Caught; end;
  try d := EncodeDate(1900, 2, 29); except Caught; end;
  try d := EncodeDate(0, 1, 1); except Caught; end;
  try d := EncodeDate(2013, 13, 1); except Caught; end;
  Show('noon', FloatToStr(EncodeTime(12, 0, 0, 0)));
  Show('6 am', FloatToStr(EncodeTime(6, 0, 0, 0)));
  try t := EncodeTime(24, 0, 0, 0); except Caught; end;
  try t := EncodeTime(1, 60, 0, 0); except Caught; end;
  try t := EncodeTime(1, 0, 0, 1000); except Caught; end;

  DecodeDate(EncodeDate(2013, 1, 16), y, m, dd);
  Show('DecodeDate', IntToStr(y) + ' ' + IntToStr(m) + ' ' + IntToStr(dd));
  d := EncodeDate(2013, 1, 16) + EncodeTime(14, 5, 9, 42);
  DecodeTime(d, h, mi, s, ms);
  Show('DecodeTime', IntToStr(h) + ' ' + IntToStr(mi) + ' ' + IntToStr(s) + ' ' + IntToStr(ms));
  DecodeDate(-1.25, y, m, dd);
  DecodeTime(-1.25, h, mi, s, ms);
  Show('before day 0', IntToStr(y) + ' ' + IntToStr(m) + ' ' + IntToStr(dd) + ' ' + IntToStr(h) + ':' + IntToStr(mi));
  DecodeDate(EncodeDate(2000, 2, 29), y, m, dd);
  Show('leap day back', IntToStr(y) + ' ' + IntToStr(m) + ' ' + IntToStr(dd));
  try DecodeDate(5000000, y, m, dd); except Caught; end;

  Show('DateToStr', DateToStr(d));
  Show('TimeToStr', TimeToStr(d));
  Show('DateTimeToStr', DateTimeToStr(d));
  Show('DateTimeToStr at midnight', DateTimeToStr(EncodeDate(2013, 1, 16)));
  Show('TimeToStr of day 0', TimeToStr(0));

  Show('StrToDate', FloatToStr(StrToDate('16 Jan 2013')));
  Show('StrToDate with blanks', FloatToStr(StrToDate('  16 Jan 2013 ')));
  Show('StrToDate of DateToStr', DateToStr(StrToDate(DateToStr(EncodeDate(1999, 12, 31)))));
  try d := StrToDate('30 Feb 2013'); except Caught; end;
  try d := StrToDate('tomorrow'); except Caught; end;
  Show('StrToDateDef', FloatToStr(StrToDateDef('nonsense', 7.5)));
  Show('StrToTime', FloatToStr(StrToTime('12:00:00')));
  Show('StrToTime without seconds', TimeToStr(StrToTime('6:30')));
  Show('StrToTime afternoon', TimeToStr(StrToTime('2:05:09 PM')));
  Show('StrToTime midnight marker', TimeToStr(StrToTime('12:00 am')));
  Show('StrToTime fraction', TimeToStr(StrToTime('01:02:03.5')));
  try t := StrToTime('25:00'); except Caught; end;
  try t := StrToTime('13:00 PM'); except Caught; end;
  try t := StrToTime('12'); except Caught; end;
  Show('StrToTimeDef', FloatToStr(StrToTimeDef('x', 0.25)));
  Show('StrToDateTime', DateTimeToStr(StrToDateTime('16 Jan 2013 14:05:09')));
  Show('StrToDateTime date only', FloatToStr(StrToDateTime('16 Jan 2013')));
  Show('StrToDateTime time only', FloatToStr(StrToDateTime('18:00')));
  try d := StrToDateTime('16 Jan 2013 99:00'); except Caught; end;
  Show('StrToDateTimeDef', FloatToStr(StrToDateTimeDef('', 1)));

  today := Date;
  Show('Date is whole', FloatToStr(today - Trunc(today)));
  if today > EncodeDate(2024, 1, 1) then Show('Date', 'after 2024');
  t := Time;
  if (t >= 0) and (t < 1) then Show('Time', 'a fraction of a day');
  d := Now;
  if (d >= today) and (d < today + 1.0001) then Show('Now', 'today');
end.

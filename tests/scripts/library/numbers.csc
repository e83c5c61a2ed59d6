// Reals: Int rounds halves up, Round to the even neighbour; FloatToStr always shows twelve decimals.
var e: extended; d: double;

procedure Show(name, value: string);
begin
  writeln(name + ' [' + value + ']');
end;

begin
  Show('Int 2.5', IntToStr(Int(2.5)));
  Show('Int 2.4', IntToStr(Int(2.4)));
  Show('Int -2.7', IntToStr(Int(-2.7)));
  Show('Int -2.5', IntToStr(Int(-2.5)));
  Show('Int -0.5', IntToStr(Int(-0.5)));
  Show('Int 7', IntToStr(Int(7)));
  Show('Round 2.5', IntToStr(Round(2.5)));
  Show('Round 3.5', IntToStr(Round(3.5)));
  Show('Round 0.5', IntToStr(Round(0.5)));
  Show('Round -2.5', IntToStr(Round(-2.5)));
  Show('Round -2.6', IntToStr(Round(-2.6)));
  Show('Round 2.4999', IntToStr(Round(2.4999)));
  Show('Round 2147483647.4', IntToStr(Round(2147483647.4)));
  Show('Trunc 2.9', IntToStr(Trunc(2.9)));
  Show('Trunc -2.9', IntToStr(Trunc(-2.9)));
  Show('Trunc -2147483648.5', IntToStr(Trunc(-2147483648.5)));

  Show('FloatToStr 1.5', FloatToStr(1.5));
  Show('FloatToStr -0.25', FloatToStr(-0.25));
  Show('FloatToStr 0', FloatToStr(0));
  Show('FloatToStr 1e15', FloatToStr(1e15));
  Show('FloatToStr 1/3', FloatToStr(1 / 3));
  Show('FloatToStr tiny negative', FloatToStr(-0.0000000000001));
  Show('FloatToStr 42', FloatToStr(42));

  Show('abs -3.5', FloatToStr(abs(-3.5)));
  Show('abs 2', FloatToStr(abs(2)));
  Show('PI', FloatToStr(PI));
  e := PI;
  Show('PI bytes', IntToStr(ORD(Copy(TransformExtendedToString(e), 1, 1))) + ' ' +
    IntToStr(ORD(Copy(TransformExtendedToString(e), 10, 1))));
  Show('sin 0', FloatToStr(sin(0)));
  Show('sin PI/2', FloatToStr(sin(PI / 2)));
  Show('cos 0', FloatToStr(cos(0)));
  Show('cos PI', FloatToStr(cos(PI)));
  Show('tan PI/4', FloatToStr(tan(PI / 4)));
  Show('SQRT 2', FloatToStr(SQRT(2)));
  Show('SQRT 0', FloatToStr(SQRT(0)));
  d := SQRT(16);
  Show('SQRT 16 into a double', FloatToStr(d));
end.

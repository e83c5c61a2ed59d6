// Steps on REAL and SINGLE values round as anywhere else, ties between two REALs included: a
// chaotic sequence makes a difference of one least in the last place visible within a few dozen
// steps; an integer meeting '/' gives EXTENDED, rounded once to the variable it goes to.
var
  r: real;
  s: single;
  i: integer;

function Logistic(x: real; n: integer): real;
var
  k: integer;
begin
  for k := 1 to n do x := 3.9 * x * (1 - x);
  Result := x;
end;

function LogisticSingle(x: single; n: integer): single;
var
  k: integer;
begin
  for k := 1 to n do x := 3.7 * x * (1 - x);
  Result := x;
end;

function Sevenths(n: integer): real;
var
  k: integer;
  part: real;
begin
  Result := 0;
  for k := 1 to n do
  begin
    part := k / 7;
    Result := Result + part - k * 0.3;
  end;
end;

// 1 + 2^-40 lies halfway between two REALs, and so does (1 + 2^-39) + 2^-40: each goes to the
// even one.
function Tie(above: real): real;
var
  k: integer;
  least: real;
begin
  least := 1;
  for k := 1 to 40 do least := least / 2;
  Result := (above + least - 1) / least;
end;

begin
  Writeln('logistic ' + FloatToStr(Logistic(0.3, 200)));
  Writeln('logistic single ' + FloatToStr(LogisticSingle(0.3, 200)));
  Writeln('sevenths ' + FloatToStr(Sevenths(1000)));
  r := 1;
  Writeln('tie below ' + FloatToStr(Tie(r)));
  r := 1;
  for i := 1 to 39 do r := r / 2;
  Writeln('tie above ' + FloatToStr(Tie(1 + r)));
  s := 1;
  for i := 1 to 30 do s := s * 1.1 - 0.05;
  Writeln('single steps ' + FloatToStr(s));
end.

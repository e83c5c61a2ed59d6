// Procedure values in translated code: procedures taken with '@' into global, local and
// parameter variables, called through them with '^' in expressions and as statements, passed
// on as values, tested with Assigned; calling NIL is "command is not supported" (caught), and
// a procedure whose header is not the type's ends the run with a type mismatch.
type
  TFn = function(x: integer): integer;
  TStep = procedure(var n: integer);
  TText = function(s: string): string;

var twice: TFn; log: string;

function Square(x: integer): integer;
begin
  Result := x * x;
end;

function Negate(x: integer): integer;
begin
  Result := -x;
end;

procedure Bump(var n: integer);
begin
  n := n + 1;
  log := log + '+';
end;

function Echo(s: string): string;
begin
  Result := s + s;
end;

function Apply(f: TFn; x: integer): integer;
begin
  Result := f^(x) + 1;
end;

procedure Run;
var f: TFn; step: TStep; text: TText; k, n: integer;
begin
  f := @Square;
  twice := f;
  n := f^(3) + twice^(f^(2));
  step := @Bump;
  for k := 1 to 3 do step^(n);
  text := @Echo;
  Writeln(IntToStr(n) + ' ' + log + ' ' + text^('ab') + text^(text^('c')));
  Writeln(IntToStr(Apply(f, 4)) + ' ' + IntToStr(Apply(@Negate, 4)));
  if Assigned(f) then Writeln('assigned');
  f := nil;
  if not Assigned(f) then Writeln('not assigned');
  try
    n := f^(1);
  except
    Writeln('nil: ' + GetLastErrorAsString + ' at ' + IntToStr(GetLastErrorPosition));
  end;
  f := @Bump;
  Writeln('never');
end;

begin
  Run;
end.

// A break inside a case arm of a procedure's loop is read as the arm's next label once it is
// reached: "error in expression"; one that is never reached does no harm.
function BreakInArm(n: integer): integer;
var
  k: integer;
begin
  Result := 0;
  for k := 1 to n do
    case k of
      3: break;
    else
      Result := Result + k;
    end;
end;

begin
  Writeln(IntToStr(BreakInArm(2)));
  Writeln(IntToStr(BreakInArm(5)));
end.

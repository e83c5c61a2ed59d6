// A repeat closed by END fails there when it gets there ("until expected"); finding where the
// walker would step over it calls no statement handler.
var i: integer;
begin
  i := 0;
  repeat
    i := i + 1;
  end if i = 1 then begin i := 2; end;
end.

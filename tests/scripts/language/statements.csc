// Conditional statements, loops and with.
type TPoint = record x, y: integer; end;
var i, j, n: integer; s: string; b: byte; p: TPoint;
begin
  // if
  i := 5;
  if i > 3 then writeln('if taken') else writeln('never');
  if i < 3 then writeln('never') else writeln('else taken');
  if i < 3 then writeln('never');
  if i > 3 then if i > 10 then writeln('never') else writeln('inner else');
  if false then repeat i := 1 until i > 0;
  writeln('after a stepped-over repeat');
  i := 0;
  if true then repeat i := i + 1 until i = 3;
  if i = 3 then writeln('a repeat as the statement of an if runs whole');
  if false then begin writeln('never'); if true then writeln('never') end else writeln('block stepped over');
  // case
  for i := 1 to 4 do
    case i of
      1: writeln('case one');
      2, 3: writeln('case two or three');
    else
      writeln('case else');
    end;
  s := 'b';
  case s of 'a': writeln('never'); 'b': begin writeln('case on text') end; end;
  case 2 of 1 + 1: writeln('labels are expressions'); 2: writeln('never: first match only'); end;
  // for
  s := '';
  for i := 1 to 3 do s := s + 'x';
  writeln(s);
  if i = 3 then writeln('control variable keeps the last value');
  for i := 3 to 1 do writeln('never');
  if i = 1 then writeln('an empty loop leaves the end value');
  s := '';
  for i := 3 downto 1 do if i = 2 then s := s + '-' else s := s + 'o';
  writeln(s);
  for b := 250 to 255 do n := b;
  if n = 255 then writeln('byte loop up to 255');
  n := 3;
  s := '';
  for i := 1 to n do begin n := 1; s := s + 'n'; end;
  writeln(s + ' (end evaluated once)');
  // while, break and continue
  i := 0;
  while true do if i > 5 then break else i := i + 1;
  if i = 6 then writeln('while with break');
  i := 0; s := '';
  while i < 6 do begin
    i := i + 1;
    if i mod 2 = 0 then continue;
    s := s + 'c';
  end;
  writeln(s);
  s := '';
  for i := 1 to 10 do begin
    if i > 3 then break;
    s := s + 'b';
  end;
  writeln(s);
  for i := 1 to 2 do
    for j := 1 to 3 do begin
      if j = 2 then break;
      writeln('nested break keeps the outer loop');
    end;
  // repeat
  i := 0;
  repeat i := i + 1; until i >= 4;
  if i = 4 then writeln('repeat until');
  i := 0;
  repeat i := i + 1; if i = 2 then break; until false;
  if i = 2 then writeln('repeat with break');
  // with
  with p do begin x := 1; y := 2; end;
  if (p.x = 1) and (p.y = 2) then writeln('with on a record');
  // empty statements, and a call followed by a statement without a semicolon
  begin ; ; end;
  writeln('call') writeln('then another');
  writeln('done');
end.

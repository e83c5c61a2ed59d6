// Floating point: escape counts over a grid of the Mandelbrot set.
const Size = 400; MaxIter = 60;
var px, py, n, inside, total: integer; x0, y0, x, y, t: double;
begin
  inside := 0;
  total := 0;
  for py := 0 to Size - 1 do
  begin
    y0 := py * 2.5 / Size - 1.25;
    for px := 0 to Size - 1 do
    begin
      x0 := px * 3.0 / Size - 2.25;
      x := 0.0;
      y := 0.0;
      n := 0;
      while (n < MaxIter) and (x * x + y * y <= 4.0) do
      begin
        t := x * x - y * y + x0;
        y := 2.0 * x * y + y0;
        x := t;
        n := n + 1;
      end;
      if n = MaxIter then inside := inside + 1;
      total := total + n;
    end;
  end;
  Writeln('result ' + IntToStr(inside) + ' ' + IntToStr(total));
end.

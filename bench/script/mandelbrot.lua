-- Floating point: escape counts over a grid of the Mandelbrot set.
local SIZE, MAX_ITER = 400, 60
local inside, total = 0, 0
for py = 0, SIZE - 1 do
  local y0 = py * 2.5 / SIZE - 1.25
  for px = 0, SIZE - 1 do
    local x0 = px * 3.0 / SIZE - 2.25
    local x, y, n = 0.0, 0.0, 0
    while n < MAX_ITER and x * x + y * y <= 4.0 do
      local t = x * x - y * y + x0
      y = 2.0 * x * y + y0
      x = t
      n = n + 1
    end
    if n == MAX_ITER then inside = inside + 1 end
    total = total + n
  end
end
print("result " .. inside .. " " .. total)

-- Floating point: a trapezoid rule for the integral of 4 / (1 + x * x) from 0 to 1 (pi).
local STEPS = 2000000

local function f(x)
  return 4.0 / (1.0 + x * x)
end

local function accumulate(total, x)
  return total + f(x)
end

local function integral(n)
  local h = 1.0 / n
  local total = (f(0.0) + f(1.0)) / 2.0
  for k = 1, n - 1 do
    total = accumulate(total, k * h)
  end
  return total * h
end

print("result " .. math.floor(integral(STEPS) * 100000))

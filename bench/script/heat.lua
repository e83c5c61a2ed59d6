-- Heat flow along a rod: explicit steps over tables of floats, neighbours read by index, a
-- function per step, and math.sqrt over the result.
local N, Steps = 2000, 500
local u, nxt = {}, {}

local function step(k)
  for i = 1, N - 2 do
    nxt[i] = u[i] + k * (u[i - 1] - 2.0 * u[i] + u[i + 1])
  end
  for i = 1, N - 2 do
    u[i] = nxt[i]
  end
end

for i = 0, N - 1 do
  if i > N // 3 and i < 2 * N // 3 then u[i] = 100.0 else u[i] = 0.0 end
  nxt[i] = 0.0
end
for s = 1, Steps do step(0.25) end
local total = 0.0
for i = 0, N - 1 do total = total + math.sqrt(u[i]) end
print("heat " .. math.floor(total * 1000 + 0.5) .. " " .. math.floor(u[N // 3] * 1000000 + 0.5))

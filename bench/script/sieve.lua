-- Sieve of Eratosthenes over a table of booleans.
local N = 1000000
local composite = {}
for i = 0, N do
  composite[i] = false
end
local i = 2
while i * i <= N do
  if not composite[i] then
    local j = i * i
    while j <= N do
      composite[j] = true
      j = j + i
    end
  end
  i = i + 1
end
local count = 0
for i = 2, N do
  if not composite[i] then count = count + 1 end
end
print("result " .. count)

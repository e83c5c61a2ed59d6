-- Array indexing: reads and writes of elements.
local n = 100000
local a = {}
for i = 0, n - 1 do
  a[i] = (i * 31) % 1000
end
local total = 0
for k = 1, 50 do
  for i = 1, n - 1 do
    a[i] = (a[i - 1] + a[i] + k) % 1000
  end
  total = (total + a[n - 1] + a[n // 2]) % 1000003
end
print("result " .. total)

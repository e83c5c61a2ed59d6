-- A product of two 150 x 150 integer matrices held as tables of tables (rows), then a checksum
-- of the result.
local N = 150
local a, b, c = {}, {}, {}
for i = 0, N - 1 do
  a[i], b[i], c[i] = {}, {}, {}
  for j = 0, N - 1 do
    a[i][j] = (i + j) % 17
    b[i][j] = (i * j) % 13
  end
end
for i = 0, N - 1 do
  for j = 0, N - 1 do
    local s = 0
    for k = 0, N - 1 do s = s + a[i][k] * b[k][j] end
    c[i][j] = s
  end
end
local total = 0
for i = 0, N - 1 do
  for j = 0, N - 1 do total = (total + c[i][j] * (i + 1)) % 1000003 end
end
print("result " .. total)

-- Integer arithmetic in a counted loop.
local total = 0
for i = 1, 6000000 do
  total = (total + i * 7 + i % 13 - i // 5) % 1000003
end
print("result " .. total)

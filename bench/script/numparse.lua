-- Number parsing: text lines of two numbers made with tostring and read back with tonumber.
local total = 0
for i = 1, 600000 do
  local line = tostring(i * 7) .. " " .. tostring(i % 1000 - 500)
  local p = string.find(line, " ", 1, true)
  local a = tonumber(string.sub(line, 1, p - 1))
  local b = tonumber(string.sub(line, p + 1, p + 20))
  total = (total + a + b) % 1000003
end
print("result " .. total)

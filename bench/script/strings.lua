-- Text building with slices (string.sub) and searches (string.find).
local letters = "abcdefghijklmnopqrstuvwxyz"
local s = ""
local count = 0
for i = 1, 3500000 do
  local k = i % 26
  s = s .. string.sub(letters, k + 1, k + 3)
  if #s > 200 then
    local p = string.find(s, "xyz", 1, true) or 0
    local q = i % 7 + 1
    count = count + p + (string.find(s, string.sub(letters, q, q), 1, true) or 0)
    s = string.sub(s, p + 1, p + 50)
  end
end
print("result " .. count .. " " .. s)

-- Procedures with string and var parameters (returned, as Lua has no var parameters).
local function tag(n)
  return "k" .. tostring(n % 97)
end

local function append(s, w, total)
  s = s .. w
  total = total + #w
  if #s > 60 then
    s = string.sub(s, 31, 60)
  end
  return s, total
end

local s, total = "", 0
for i = 1, 1000000 do
  s, total = append(s, tag(i), total)
end
print("result " .. total .. " " .. s)

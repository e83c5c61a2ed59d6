-- CRC-16/CCITT (polynomial 0x1021, bit by bit) over a 100 KB text, three passes.
local SIZE = 100000
-- Lua strings are immutable and `..` copies: the text is built in a buffer.
local parts = {}
for i = 1, SIZE do
  parts[i] = string.char(32 + (i * 7) % 95)
end
local s = table.concat(parts)
local total, crc = 0, 0
for k = 1, 3 do
  crc = 0xFFFF
  for i = 1, #s do
    crc = crc ~ (string.byte(s, i) << 8)
    for b = 1, 8 do
      if (crc & 0x8000) ~= 0 then
        crc = ((crc << 1) ~ 0x1021) & 0xFFFF
      else
        crc = (crc << 1) & 0xFFFF
      end
    end
  end
  total = total + crc
end
print("result " .. crc .. " " .. total)

-- Virtual method calls on objects of two classes in a loop.
local Shape = {}
Shape.__index = Shape
function Shape.new(cls)
  return setmetatable({ size = 0 }, cls)
end
function Shape:area(k)
  return 0
end

local Square = setmetatable({}, { __index = Shape })
Square.__index = Square
function Square:area(k)
  return (self.size + k) * (self.size + k)
end

local Triangle = setmetatable({}, { __index = Shape })
Triangle.__index = Triangle
function Triangle:area(k)
  return (self.size + k) * self.size // 2
end

local a = Shape.new(Square)
a.size = 3
local b = Shape.new(Triangle)
b.size = 5
local total = 0
for i = 1, 1000000 do
  total = (total + a:area(i % 100) + b:area(i % 50)) % 1000003
end
print("result " .. total)

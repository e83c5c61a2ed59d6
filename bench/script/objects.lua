-- Objects made and freed: 20 rounds that build a linked list of 10,000 objects of two classes
-- with a constructor, sum it through a virtual method, and drop every object.
local Node = {}
Node.__index = Node
function Node.new(cls, v, n)
  return setmetatable({ value = v, next = n }, cls)
end
function Node:sum()
  return self.value
end

local Double = setmetatable({}, { __index = Node })
Double.__index = Double
function Double:sum()
  return self.value * 2
end

local total = 0
for rnd = 1, 20 do
  local head = nil
  for i = 1, 10000 do
    if i % 3 == 0 then head = Node.new(Double, i, head) else head = Node.new(Node, i, head) end
  end
  local p = head
  head = nil
  while p ~= nil do
    total = (total + p:sum()) % 1000003
    p = p.next
  end
end
print("result " .. total)

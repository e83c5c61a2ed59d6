# Objects made and freed: 20 rounds that build a linked list of 10,000 objects of two classes
# with a constructor, sum it through a virtual method, and drop every object.
class Node:
    def __init__(self, v, n):
        self.value = v
        self.next = n

    def sum(self):
        return self.value


class Double(Node):
    def sum(self):
        return self.value * 2


total = 0
for rnd in range(1, 21):
    head = None
    for i in range(1, 10001):
        head = Double(i, head) if i % 3 == 0 else Node(i, head)
    p = head
    head = None
    while p is not None:
        total = (total + p.sum()) % 1000003
        p = p.next
print("result " + str(total))

# Virtual method calls on objects of two classes in a loop.


class Shape:
    def __init__(self):
        self.size = 0

    def area(self, k):
        return 0


class Square(Shape):
    def area(self, k):
        return (self.size + k) * (self.size + k)


class Triangle(Shape):
    def area(self, k):
        return (self.size + k) * self.size // 2


a = Square()
a.size = 3
b = Triangle()
b.size = 5
total = 0
for i in range(1, 1000001):
    total = (total + a.area(i % 100) + b.area(i % 50)) % 1000003
print("result " + str(total))

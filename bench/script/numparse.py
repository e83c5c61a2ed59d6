# Number parsing: text lines of two numbers made with str and read back with int.
total = 0
for i in range(1, 600001):
    line = str(i * 7) + " " + str(i % 1000 - 500)
    p = line.find(" ") + 1
    a = int(line[0:p - 1])
    b = int(line[p:p + 20])
    total = (total + a + b) % 1000003
print("result " + str(total))

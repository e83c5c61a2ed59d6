# Integer arithmetic in a counted loop.
total = 0
for i in range(1, 6000001):
    total = (total + i * 7 + i % 13 - i // 5) % 1000003
print("result " + str(total))

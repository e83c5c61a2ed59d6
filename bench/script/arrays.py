# Array indexing: reads and writes of elements.
n = 100000
a = [0] * n
for i in range(n):
    a[i] = (i * 31) % 1000
total = 0
for k in range(1, 51):
    for i in range(1, n):
        a[i] = (a[i - 1] + a[i] + k) % 1000
    total = (total + a[n - 1] + a[n // 2]) % 1000003
print("result " + str(total))

# A product of two 150 x 150 integer matrices held as lists of lists (rows), then a checksum
# of the result.
N = 150
a = [[(i + j) % 17 for j in range(N)] for i in range(N)]
b = [[(i * j) % 13 for j in range(N)] for i in range(N)]
c = [[0] * N for _ in range(N)]
for i in range(N):
    for j in range(N):
        s = 0
        for k in range(N):
            s += a[i][k] * b[k][j]
        c[i][j] = s
total = 0
for i in range(N):
    for j in range(N):
        total = (total + c[i][j] * (i + 1)) % 1000003
print("result " + str(total))

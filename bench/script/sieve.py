# Sieve of Eratosthenes over a list of booleans.
N = 1000000
composite = [False] * (N + 1)
i = 2
while i * i <= N:
    if not composite[i]:
        j = i * i
        while j <= N:
            composite[j] = True
            j = j + i
    i = i + 1
count = 0
for i in range(2, N + 1):
    if not composite[i]:
        count = count + 1
print("result " + str(count))

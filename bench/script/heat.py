# Heat flow along a rod: explicit steps over lists of floats, neighbours read by index, a
# function per step, and sqrt over the result.
import math

N = 2000
Steps = 500
u = [0.0] * N
nxt = [0.0] * N


def step(k):
    for i in range(1, N - 1):
        nxt[i] = u[i] + k * (u[i - 1] - 2.0 * u[i] + u[i + 1])
    for i in range(1, N - 1):
        u[i] = nxt[i]


for i in range(N):
    u[i] = 100.0 if N // 3 < i < 2 * N // 3 else 0.0
for s in range(Steps):
    step(0.25)
total = 0.0
for i in range(N):
    total = total + math.sqrt(u[i])
print("heat " + str(round(total * 1000)) + " " + str(round(u[N // 3] * 1000000)))

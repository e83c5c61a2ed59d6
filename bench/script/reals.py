# Floating point: a trapezoid rule for the integral of 4 / (1 + x * x) from 0 to 1 (pi).
STEPS = 2000000


def f(x):
    return 4.0 / (1.0 + x * x)


def accumulate(total, x):
    return total + f(x)


def integral(n):
    h = 1.0 / n
    total = (f(0.0) + f(1.0)) / 2.0
    for k in range(1, n):
        total = accumulate(total, k * h)
    return total * h


print("result " + str(int(integral(STEPS) * 100000)))

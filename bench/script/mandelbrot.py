# Floating point: escape counts over a grid of the Mandelbrot set.
SIZE = 400
MAX_ITER = 60
inside = 0
total = 0
for py in range(SIZE):
    y0 = py * 2.5 / SIZE - 1.25
    for px in range(SIZE):
        x0 = px * 3.0 / SIZE - 2.25
        x = 0.0
        y = 0.0
        n = 0
        while n < MAX_ITER and x * x + y * y <= 4.0:
            t = x * x - y * y + x0
            y = 2.0 * x * y + y0
            x = t
            n = n + 1
        if n == MAX_ITER:
            inside = inside + 1
        total = total + n
print("result " + str(inside) + " " + str(total))

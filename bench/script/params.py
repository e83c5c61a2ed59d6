# Procedures with string and var parameters (returned, as Python has no var parameters).


def tag(n):
    return "k" + str(n % 97)


def append(s, w, total):
    s = s + w
    total = total + len(w)
    if len(s) > 60:
        s = s[30:60]
    return s, total


s = ""
total = 0
for i in range(1, 1000001):
    s, total = append(s, tag(i), total)
print("result " + str(total) + " " + s)

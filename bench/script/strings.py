# Text building with slices (Copy) and searches (Pos).
letters = "abcdefghijklmnopqrstuvwxyz"
s = ""
count = 0
for i in range(1, 3500001):
    k = i % 26
    s = s + letters[k:k + 3]
    if len(s) > 200:
        p = s.find("xyz") + 1
        count = count + p + s.find(letters[i % 7]) + 1
        s = s[p:p + 50]
print("result " + str(count) + " " + s)

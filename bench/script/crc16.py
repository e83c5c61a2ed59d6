# CRC-16/CCITT (polynomial 0x1021, bit by bit) over a 100 KB text, three passes.
SIZE = 100000
s = ""
for i in range(1, SIZE + 1):
    s = s + chr(32 + (i * 7) % 95)
total = 0
crc = 0
for k in range(3):
    crc = 0xFFFF
    for i in range(len(s)):
        crc = crc ^ (ord(s[i]) << 8)
        for b in range(8):
            if (crc & 0x8000) != 0:
                crc = ((crc << 1) ^ 0x1021) & 0xFFFF
            else:
                crc = (crc << 1) & 0xFFFF
    total = total + crc
print("result " + str(crc) + " " + str(total))

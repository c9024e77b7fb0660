#!/usr/bin/env python3
"""Writes the vector table of the UID packer's start-up self test (UidPackVectors.cpp).

The packed forms are computed here by a second, independent implementation of the two packed
forms, so that the table checks the C++ packer rather than restating it. Run by hand when the
table changes: python3 tools/dicomtext/uid_pack_vectors.py > core/dicomtext/UidPackVectors.cpp
"""
import math
import sys

NONE, B121, B26 = 1, 2, 4
ALPHABET = [b for b in range(1, 128) if b not in (7, 9, 10, 13, 39, 92)]
assert len(ALPHABET) == 121
PREFIXES = {
    2: "1.2.", 3: "1.2.124.11", 4: "1.2.276.0.", 5: "1.2.392.20", 6: "1.2.392.200036.",
    8: "1.2.410.20", 11: "1.2.410.200001.", 12: "1.2.826.0.1.", 14: "1.2.826.0.1.3680043.",
    15: "1.2.840.11", 16: "1.2.840.113564.", 17: "1.2.840.113619.", 18: "1.2.840.113663.",
    19: "1.2.840.113850.", 20: "1.3.", 21: "1.3.6.1.4.1.", 22: "1.3.6.1.4.1.32473.",
    23: "1.3.12.2.1107.", 24: "1.3.46.670589.", 25: "1.3.51.0.", 26: "2.16.",
    27: "2.16.124.11", 28: "2.16.392.20", 29: "2.16.410.20", 30: "2.16.840.1.11",
}
SYMBOLS = "0123456789."


def weight(b):
    return 0 if b == 7 else ALPHABET.index(b) + 1


def letters(packed):
    out = ""
    for start in range(0, len(packed), 252):
        run = packed[start:start + 252]
        pairs = (len(run) - 1) // 2 if len(run) >= 3 else 0
        for i in range(pairs):
            o = weight(run[2 * i]) + 122 * weight(run[2 * i + 1])
            out += chr(65 + o % 26) + chr(65 + (o // 26) % 26) + chr(65 + o // 676)
        rest = run[2 * pairs:]
        o = weight(rest[0]) + (122 * weight(rest[1]) if len(rest) > 1 else 0)
        count = 1 if o < 26 else 2 if o < 676 else 3
        out += "".join(chr(65 + (o // 26 ** k) % 26) for k in range(count))
    return out


def pack(text, flags):
    if text == "":
        return ""
    if not flags & (B121 | B26):
        return text
    if any(c not in SYMBOLS for c in text):
        raw = text.encode("latin-1")
        if flags & B26:
            return "LAW" + "".join(chr(65 + (b >> 4)) + chr(65 + (b & 15)) for b in raw)
        out = [127]
        for start in range(0, len(raw), 3):
            group = raw[start:start + 3]
            last = start + 3 >= len(raw)
            g = sum(b << (8 * i) for i, b in enumerate(group))
            for _ in range(4):
                out.append(ALPHABET[g % 121])
                g //= 121
                if last and g == 0:
                    break
        return bytes(out).decode("latin-1")
    code, prefix = 1, ""
    if len(text) < 4:
        if flags & NONE and len(text) <= 2:
            return text
    else:
        for c, p in PREFIXES.items():
            if text.startswith(p) and len(p) > len(prefix):
                code, prefix = c, p
    rest = text[len(prefix):]
    t = len(rest)
    if flags & B26 and flags & NONE:
        m = 2 if rest.endswith(".") else 1
        if len(text) < 3 * math.ceil((math.ceil(t / 2) + m) / 2):
            return text
    packed = [code]
    for i in range(0, t - 1, 2):
        packed.append(ALPHABET[11 * SYMBOLS.index(rest[i + 1]) + SYMBOLS.index(rest[i])])
    if t % 2:
        packed.append(ALPHABET[110 + SYMBOLS.index(rest[-1])])
    elif t and rest.endswith("."):
        packed.append(7)
    if flags & B26:
        return letters(packed)
    return bytes(packed).decode("latin-1")


def rows():
    yield "0000000000"
    yield "999"
    for p in PREFIXES.values():
        yield p + "9"
    yield ""
    yield from [
        "1.3.6.1.4.1.32473.", "1.3.12.2.1107.", "1.3.46.670589.", "1.3.51.0.99999", "1.3.6.1.4.1.99",
        "1.3.9999999999", "1.3.51.0.", "1.3.6.1.4.1.", "1.3.", "1.2.840.113619.", "1.2.840.113663.",
        "1.2.840.113564.", "1.2.840.113850.", "1.2.840.1199999", "1.2.840.9999999", "1.2.392.200036.",
        "1.2.410.200001.", "1.2.392.2099999", "1.2.410.2099999", "1.2.276.0.99999", "1.2.124.1199999",
        "1.2.826.0.1.3680043.", "1.2.826.0.1.999", "1.2.99999999999", "1.2.840.11", "1.2.392.20",
        "1.2.410.20", "1.2.276.0.", "1.2.124.11", "1.2.826.0.1.3680043.", "1.2.826.0.1.", "1.2.999999",
        "1.2.", "2.16.840.1.11", "2.16.392.20", "2.16.410.20", "2.16.124.11", "2.16.",
    ]
    yield from ["2.16", "99999", "9999", "999", "9", "99", ".", "9."]
    for second in SYMBOLS[:10]:
        for first in SYMBOLS:
            yield "00" + first + second
    for s in SYMBOLS:
        yield "00" + s
    for s in SYMBOLS:
        yield "00" + s + "."
    for s in SYMBOLS:
        yield "1.2." + s + "."
    yield from ["1.2.110", "1.2.119", "1.2.11."]
    yield from ["1.2.840.113619.34700071215.178.2.872088011430", "2.16.392.2079506505278.2.8055700781"]
    yield from ["_", "__", "___", "!!!!11111", "ARARIAararia", "1.3.6.1.4.1.32473.Z.1"]


def literal(text):
    # Every byte of the byte form as a hex escape, each in its own literal piece so that a
    # following hex digit cannot extend the escape.
    if all(c in SYMBOLS or c.isalnum() or c in "_!" for c in text):
        return '"' + text + '"'
    return '"' + '" "'.join("\\x%02X" % ord(c) for c in text) + '"'


def main():
    table = list(rows())
    assert len(table) == 228, len(table)
    # Rows of the known packed forms that anchor the table.
    anchors = {
        "0000000000": ("\x01" * 6, "TEATEATE"), "999": ("\x01\x73\x7e", "999"), "1.2.9": ("\x02\x7e", "ERV"),
        "1.2.840.119": ("\x0f\x7e", "NRV"), "1.3.6.1.4.1.32473.9": ("\x16\x7e", "URV"),
        "1.3.6.1.4.1.32473.": ("\x16", "S"), "1.3.51.0.99999": ("\x19\x73\x73\x7e", "HSTHVV"),
        "2.16.840.1.11": ("\x1e", "AB"), "2.16": ("\x01\x77\x49", "2.16"), "1.2.0.": ("\x02\x75\x07", "YAUA"),
        "1.2.840.113619.34700071215.178.2.872088011430": (
            bytes.fromhex("11350B0117127A547D775B0367103304").decode("latin-1"), "TRIAFALOCELOVOUKRABICOU"),
        "_": ("\x7f\x66", "LAWFP"), "9.": ("9.", "9."),
    }
    for uid, (byte_form, letter_form) in anchors.items():
        assert pack(uid, B121) == byte_form or pack(uid, B121 | NONE) == byte_form, uid
        assert pack(uid, B26 | NONE) == letter_form, (uid, pack(uid, B26 | NONE))
    out = sys.stdout
    out.write("// Generated by tools/dicomtext/uid_pack_vectors.py, an independent implementation of the\n"
              "// packed forms. Columns: UID, form under UIDPACK_B121 | UIDPACK_NONE, form under\n"
              "// UIDPACK_B26 | UIDPACK_NONE.\n"
              "#include \"core/dicomtext/UidPackSelfTest.h\"\n\nnamespace UidPack {\n\n"
              "const std::array<SelfTestVector, %d> kSelfTestVectors = {{\n" % len(table))
    for uid in table:
        out.write("    {%s, %s, %s},\n" % (literal(uid), literal(pack(uid, B121 | NONE)), literal(pack(uid, B26 | NONE))))
    out.write("}};\n\n}  // namespace UidPack\n")


main()

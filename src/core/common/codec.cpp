#include "core/common/codec.h"

#include <array>

namespace agenda {

namespace {

constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Byte of a character outside Latin-1, or 0 when Windows-1252 has none.
unsigned char highByteOf(char16_t u)
{
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// Windows-1252 byte for a character, or -1.
int byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    if (u >= 0x80 && u <= 0x9F) // C1 controls: only the five undefined bytes
        return (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) ? int(u) : -1;
    const unsigned char b = highByteOf(u);
    return b ? int(b) : -1;
}

char asciiStandIn(char16_t u)
{
    switch (u) {
    case 0x2500:
    case 0x2550:
        return '-';
    case 0x2502:
    case 0x2551:
        return '|';
    case 0x2591:
    case 0x2592:
    case 0x2593:
    case 0x2588:
    case 0x2584:
    case 0x2580:
    case 0x25A0:
        return '#';
    case 0x2017:
        return '_';
    case 0x0131:
        return 'i';
    default:
        return '+'; // corners and junctions of the box-drawing set
    }
}

} // namespace

QChar Cp1252ToChar(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString DecodeCp1252(QByteArrayView bytes)
{
    // One table look-up a byte: agenda texts are decoded by the hundred thousand.
    static constexpr std::array<char16_t, 256> kUnits = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<size_t>(b)] = (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : char16_t(b);
        return t;
    }();
    QString s(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = kUnits[in[i]];
    return s;
}

QByteArray EncodeCp1252(QStringView text)
{
    QByteArray b(text.size(), Qt::Uninitialized);
    char *out = b.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A character beyond the first 65,536 (an emoji) takes two UTF-16 units
        // but is one character: one "?".
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        const int v = byteOf(u);
        out[n++] = static_cast<char>(v < 0 ? '?' : v);
    }
    b.truncate(n);
    return b;
}

bool IsCp1252Char(QChar c)
{
    return byteOf(c.unicode()) >= 0;
}

QByteArray Cp850ToCp1252(QByteArrayView bytes)
{
    QByteArray b(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            b[i] = static_cast<char>(c);
            continue;
        }
        const char16_t u = kCp850High[c - 0x80];
        const int v = byteOf(u);
        b[i] = static_cast<char>(v >= 0 ? v : asciiStandIn(u));
    }
    return b;
}

QString DecodeCp850(QByteArrayView bytes)
{
    return DecodeCp1252(Cp850ToCp1252(bytes));
}

} // namespace agenda

#pragma once

// Text helpers shared by the agenda format and the windows. Positions are 1-based
// like the agenda's own descriptions of its fields; texts are QString holding
// Windows-1252 characters. Their behaviour at the edges (cutting versus filling,
// which end is cut, how a bad number reads) is part of the agenda file format.

#include <QString>
#include <QStringView>

namespace agenda {

// The first width characters when longer, else filled with ch on the right.
QString PadRight(const QString &text, int width, QChar ch = QLatin1Char(' '));
// The first width characters when longer (the end is cut), else ch in front.
QString PadLeft(const QString &text, int width, QChar ch = QLatin1Char(' '));
QString Spaces(int n);
QString LeftStr(const QString &text, int n);
QString RightStr(const QString &text, int n);
// count characters from the 1-based position from; count 0 means up to the end.
QString MidStr(const QString &text, int from, int count);
// Positions from to to inclusive; empty when to is before from.
QString SubStr(const QString &text, int from, int to);
// 1-based position of sub in text, 0 when absent; ignoreCase folds A-Z and a-z
// only (accented letters are compared as they are); with after, the position just
// behind the match.
int FindText(const QString &sub, const QString &text, bool ignoreCase = false, bool after = false);
int FindLastText(const QString &sub, const QString &text, bool ignoreCase = false);
// Takes the part before the first sep off the front of text (leading blanks
// removed) and returns it; without sep, returns all of text and empties it.
QString NextToken(QString &text, const QString &sep);
QString RemoveFirst(const QString &text, const QString &sub);
QString RemoveChar(const QString &text, QChar ch);
QString RemoveSpaces(const QString &text);
QString ReplaceChar(const QString &text, QChar a, QChar b);
QString DoubleChar(const QString &text, QChar ch);
// A typed text made fit for one line of a file: CR and LF would split the line
// when the file is read again, and Ctrl-Z would end the file there; each of
// them becomes a blank.
QString OneLine(QString text);
QString StripEnclosing(const QString &text, QChar first, QChar last);
bool IsBlank(QStringView text);
// ASCII upper case that also folds the French accented small letters.
QString UpperNoAccent(const QString &text);
QChar UpperNoAccent(QChar c);

// The agenda's number reading: leading blanks, an optional sign, "$", "x" or "0x"
// for hexadecimal, then digits. The sign counts only when the digits run to the
// end of the text ("-2" is -2, "-2?" is 2); no digits read 0.
int ReadLeadingInt(QStringView text);

QString IntText(long long n, bool plus = false);
// n followed by word, plus "s" from 2 on: CountText(2, " jour") is "2 jours".
QString CountText(long long n, const QString &word);
QString IntTextBlankZero(long long n);
QString ByteText(long long n);
QString WordText(long long n);
QString ByteHex(long long n);
QString WordHex(long long n);
// x with decimals digits, right-aligned in width; the user's decimal separator
// unless keepDot.
QString FixedText(double x, int width, int decimals, bool keepDot = false);
int Sign(double x);

inline bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The value of a hexadecimal digit (either case), -1 for anything else.
int HexDigitValue(char16_t c);

} // namespace agenda

#pragma once

// The one conversion between the 8-bit texts on disk and QString in memory.
// Windows-1252 is decoded losslessly: the five bytes that it leaves undefined
// (81, 8D, 8F, 90, 9D) become the C1 controls of the same value, so every byte
// string survives a decode and an encode unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace agenda {

QString DecodeCp1252(QByteArrayView bytes);
// Characters that Windows-1252 cannot hold are written as "?", one for each
// character (a surrogate pair included).
QByteArray EncodeCp1252(QStringView text);
bool IsCp1252Char(QChar c);
QChar Cp1252ToChar(unsigned char byte);

// DOS code page 850 as used by old script files. Letters go to their Windows-1252
// twins; line-drawing and shading characters, which Windows-1252 lacks, go to the
// nearest ASCII ("+", "-", "|", "#").
QByteArray Cp850ToCp1252(QByteArrayView bytes);
QString DecodeCp850(QByteArrayView bytes);

} // namespace agenda

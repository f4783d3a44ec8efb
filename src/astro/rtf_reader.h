#pragma once

// The rich-text documents delivered beside the program (the version history,
// the help on time-zone correction) are RTF files. This reader turns one into
// styled runs written to a TTextSink: groups, paragraphs (\par, \line), bold,
// italic, underline, font size (\fs), the font and colour tables (\f, \cf),
// centred paragraphs (\qc), Windows-1252 bytes (\'hh and raw 8-bit text) and
// Unicode characters (\u with its \uc fallback). Everything else of RTF is read
// past: destinations such as pictures, headers or the document information, and
// control words it does not know.
//
// The documents come from outside the program, so no input can make it fail:
// unbalanced braces, a document cut short anywhere, absurd parameters and any
// depth of nesting read in time proportional to the input and never deeper
// than a fixed number of saved group states.

#include "astro/text_sink.h"

#include <QByteArrayView>

namespace agenda {

// Groups nested deeper than this share the state of the deepest saved one: a
// formatting change inside them is not undone when they close. No real
// document comes near it.
inline constexpr int kRtfMaxSavedGroups = 256;

// Font sizes are kept between these, in points, whatever \fs says.
inline constexpr int kRtfMinPointSize = 1;
inline constexpr int kRtfMaxPointSize = 200;

// Whether the bytes start (after blanks) like an RTF document: "{\rtf".
bool LooksLikeRtf(QByteArrayView bytes);

// Writes the document into the sink. Bytes that are not RTF are written as
// plain Windows-1252 text, one sink line per line, in the default style (12
// points, as an RTF document without \fs).
void ReadRtf(QByteArrayView bytes, TTextSink &sink);

} // namespace agenda

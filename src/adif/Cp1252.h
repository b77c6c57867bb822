#pragma once
// Windows-1252, the code page of the ADIF files the program has always read and written. Qt 6.4 has
// no converter for it without ICU, and the table is small, so it lives here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Cp1252 {

/// The text with every character that Windows-1252 cannot hold replaced by "?" (a character outside
/// the Basic Multilingual Plane gives one "?", not two), so that its length counts the bytes it takes.
QString representable(QStringView text);

/// The bytes of a text that holds only Windows-1252 characters (see representable()); any other
/// character becomes "?".
QByteArray encode(QStringView text);
/// The same into `out`, which has room for one byte a character; gives the end of what was written.
char* encodeInto(QStringView text, char* out);
/// Whether the code page has the character (NUL counts as held).
bool holds(char16_t u);

/// The text of Windows-1252 bytes. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
/// 0x90, 0x9D) keep their own value as a control character, as Windows does.
QString decode(const QByteArray& bytes);
/// The same into `out`, which has room for one character a byte; gives the end of what was written.
QChar* decodeInto(QByteArrayView bytes, QChar* out);

} // namespace Cp1252

#pragma once

// Text as people type it. A length limit counts characters (as the database
// engine's length() does), not the 16-bit units a QString holds, and a cut
// falls only between two characters a person sees as one each: an emoji, a
// flag or a family made of several joined code points is kept whole or
// dropped whole. A one-line box holds one line.

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace typedtext {

// The number of characters (code points) in `text`.
int characterCount(const QString &text);

// `text` as valid text: a half of a surrogate pair that has lost its other
// half is dropped. Such a half would be written to a file as bytes that are
// not UTF-8, which other programs refuse to read.
QString wellFormed(const QString &text);

// The longest start of `text` of at most `limit` characters that ends
// between two whole characters.
QString leftWhole(const QString &text, int limit);

// `text` on one line: a line break (CR, LF or CR LF, and the Unicode line and
// paragraph separators) and a tab become a blank; other control characters
// are dropped; so is a lone half of a surrogate pair.
QString oneLine(const QString &text);

// What of `text` fits in `limit` characters (0 no limit), the cursor at
// `*cursor` (a position in `text`, moved to the same place in the result).
// Text that does not fit is taken from just before the cursor, where typed or
// pasted text ends; only when the text after the cursor alone is too long is
// that cut as well.
QString fitted(const QString &text, int *cursor, int limit);

// Makes `box` a one-line box of at most `limit` characters (0: no limit of
// ours). Typing, pasting and the program's own setText all go through it.
// It is the box's validator (a box with a rule of its own keeps that rule and
// a plain length limit instead). Called again, it changes the limit.
void setOneLine(QLineEdit *box, int limit = 0);
// The limit set by setOneLine, 0 when none.
int limitOf(const QLineEdit *box);

// Cuts a multi-line box back to `limit` characters after a change, as
// fitted() says; the line breaks stay.
void limitPlainText(QPlainTextEdit *box, int limit);

} // namespace typedtext

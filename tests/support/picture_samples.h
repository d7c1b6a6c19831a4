#pragma once
// Picture files of the kinds Qt does not read itself, written byte by byte
// from their formats. Each shows the same picture: its left half red, its
// right half blue, `width` x `height` pixels (a metafile at 96 to the inch).

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace picture_samples {

QByteArray pcx24(int width, int height); // three colour planes, run-length coded
QByteArray pcx8(int width, int height);  // one plane, 256-colour palette at the end
QByteArray wmf(int width, int height);   // with the placeable header
QByteArray emf(int width, int height);

// Metafiles as office programs write them. Each is `width` x `height`, white,
// and has the black text `text` written near the top left in a large font.
// The enhanced one is filled red over all of it through a clipping region of
// its left half (when `clipped`; else red all over), and can write its text
// as glyph indexes of the font (what printer drivers do), which are looked up
// in the font when the file is made (an application is needed).
QByteArray emfText(int width, int height, const QString &text, bool glyphIndexes, bool clipped);
QByteArray wmfText(int width, int height, const QByteArray &text);
// Where the text of the two above is written: it starts at (kTextLeft,
// kTextTop), in letters kTextHeight pixels high.
constexpr int kTextLeft = 10, kTextTop = 10, kTextHeight = 40;

// Files whose header asks for a picture far beyond any real one: a one-bit
// PCX of `side` x `side` pixels, and a metafile whose placeable header makes
// it `side` x `side` at 96 to the inch (the records draw little).
QByteArray hugePcx(int side);
QByteArray hugeWmf(int side);

// The sample of a kind by its extension ("pcx", "wmf", "emf").
QByteArray sample(const QString &extension, int width, int height);
// Photos and bitmaps that show one picture when read upright: its top half
// red on the left and green on the right, its bottom half blue.
QColor uprightColour(int x, int y, int width, int height);
// "" when `image` shows that picture the right way up (wider than high, each
// part its colour); else what is wrong.
QString uprightFault(const QImage &image);
// A JPEG that shows it `width` x `height` when the EXIF orientation
// (1 to 8) it carries is applied: its pixels are stored turned or mirrored
// the way a camera stores them.
QByteArray orientedJpeg(int orientation, int width = 64, int height = 32);
// A 24-bit BMP stored top-down (a negative height in its header).
QByteArray topDownBmp(int width, int height);
// Writes a JPEG of the picture at `path` line by line, so that a photo of
// hundreds of megapixels costs a few lines of memory to make.
bool writeLargeJpeg(const QString &path, int width, int height);
// The decoders of these formats are the build's (as ctest names them), also
// for a test started by hand.
void useBuiltDecoders();

// Writes `bytes` to `path`; false when it cannot.
bool write(const QString &path, const QByteArray &bytes);

} // namespace picture_samples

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

// Writes `bytes` to `path`; false when it cannot.
bool write(const QString &path, const QByteArray &bytes);

} // namespace picture_samples

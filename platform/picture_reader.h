#pragma once
// Every picture file the program shows, prints or exports is read here, so
// that each place sees the same picture: upright (the orientation a camera
// writes into the file applied, as every photo viewer does), and decoded no
// larger than the place needs. A JPEG reduces as it decodes, so a photo of
// any size a camera makes costs the memory of the size it is shown at; other
// formats are decoded whole and then reduced. The rare formats reach Qt's
// readers through the program's own image plugin.

#include <QImage>
#include <QSize>
#include <QString>

namespace pictures {

// What a file's header tells without decoding its picture.
struct PictureInfo {
    bool readable = false; // its contents are a format the program reads
    QSize size;            // upright, in pixels; invalid when the header does not say
};
PictureInfo probe(const QString &path);

// The picture of `path` upright, reduced (its proportions kept) to fit within
// `most` when it is larger; an invalid `most` reads it at its own size.
// `fullSize`, when given, receives the whole picture's upright size. A null
// image when the file is no picture or is damaged. The dots per metre of the
// file are kept.
QImage read(const QString &path, const QSize &most = QSize(), QSize *fullSize = nullptr);

} // namespace pictures

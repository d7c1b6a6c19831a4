#include "platform/picture_reader.h"

#include <QImageIOHandler>
#include <QImageReader>

namespace pictures {

namespace {

// A reader that knows the format by the contents, not the name (a GIF saved
// as .jpg still reads), and turns the picture upright as it reads.
void prepare(QImageReader &reader)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
}

// The upright size of a picture stored at `stored` under the transformation
// its file asks for: a quarter turn swaps its sides.
QSize uprightSize(const QSize &stored, QImageIOHandler::Transformations transformation)
{
    return (transformation & QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

// The size the header gives, upright; invalid when it gives none (a BMP stored
// top-down reports a negative height).
QSize headerSize(QImageReader &reader)
{
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return {};
    return uprightSize(stored, reader.transformation());
}

} // namespace

PictureInfo probe(const QString &path)
{
    QImageReader reader(path);
    prepare(reader);
    PictureInfo info;
    info.readable = reader.canRead();
    if (info.readable)
        info.size = headerSize(reader);
    return info;
}

QImage read(const QString &path, const QSize &most, QSize *fullSize)
{
    QImageReader reader(path);
    prepare(reader);
    const QSize upright = headerSize(reader);
    const bool bounded = most.isValid() && !most.isEmpty();
    if (bounded && upright.isValid() && (upright.width() > most.width() || upright.height() > most.height())
        && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        // The reader reduces the picture as it is stored, before turning it.
        const QSize want = upright.scaled(most, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        reader.setScaledSize(uprightSize(want, reader.transformation()));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (fullSize)
        *fullSize = upright.isValid() ? upright : image.size();
    // A format that cannot reduce as it reads, or a header that did not tell
    // the size: the decoded picture is reduced.
    if (bounded && (image.width() > most.width() || image.height() > most.height())) {
        const int dpmX = image.dotsPerMeterX(), dpmY = image.dotsPerMeterY();
        image = image.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image.setDotsPerMeterX(dpmX);
        image.setDotsPerMeterY(dpmY);
    }
    return image;
}

} // namespace pictures

// The decoder of PCX pictures and Windows metafiles, through GraphicsMagick
// (libwmf draws the metafiles): see decoder_protocol.h.

#include "platform/imageformats/decoder_io.h"
#include "platform/imageformats/decoder_protocol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <magick/api.h>

namespace {

using namespace picture_decoder;

// Screen pixels to the inch, at which a metafile is drawn its natural size.
constexpr double kPixelsPerInch = 96.0;

// The library refuses a picture beyond these before it allocates one, and
// decodes on this thread alone.
void startMagick(const char *argv0)
{
    // The text of a metafile is drawn in the PostScript base fonts, which the
    // library looks for where no current system keeps them: our map of them
    // is read first.
    const QByteArray fonts = ownFolder() + '/' + kFontMapFolder;
    setenv("MAGICK_CONFIGURE_PATH", fonts.constData(), 1);
    InitializeMagick(argv0);
    SetMagickResourceLimit(ThreadsResource, 1);
    SetMagickResourceLimit(WidthResource, kMostSide);
    SetMagickResourceLimit(HeightResource, kMostSide);
    SetMagickResourceLimit(PixelsResource, kMostPixels);
}

struct Decoded {
    Image *image = nullptr;
    bool damaged = true;
    ~Decoded()
    {
        if (image)
            DestroyImage(image);
    }
};

// The picture read by the library's coder of that name, which is forced: the
// library never guesses a format (nor calls a helper program) for us. With
// `ping` only its size is read.
void read(const QByteArray &data, const char *coder, double density, bool ping, Decoded *out)
{
    ExceptionInfo exception;
    GetExceptionInfo(&exception);
    ImageInfo *info = CloneImageInfo(nullptr);
    std::snprintf(info->filename, sizeof info->filename, "%s:picture", coder);
    std::snprintf(info->magick, sizeof info->magick, "%s", coder);
    char densityText[64];
    std::snprintf(densityText, sizeof densityText, "%.4fx%.4f", density, density);
    CloneString(&info->density, densityText);
    out->image = ping ? PingBlob(info, data.constData(), size_t(data.size()), &exception)
                      : BlobToImage(info, data.constData(), size_t(data.size()), &exception);
    // A warning that the picture is damaged counts as a failure: what comes
    // back then is part of a picture.
    out->damaged = exception.severity >= ErrorException || exception.severity == CorruptImageWarning || !out->image
                   || out->image->columns == 0 || out->image->rows == 0 || out->image->columns > unsigned(kMostSide)
                   || out->image->rows > unsigned(kMostSide);
    DestroyImageInfo(info);
    DestroyExceptionInfo(&exception);
}

QImage toQImage(Image *decoded)
{
    const QSize size(int(decoded->columns), int(decoded->rows));
    if (qint64(size.width()) * size.height() > kMostPixels)
        return {};
    const bool alpha = decoded->matte != MagickFalse;
    QImage out(size, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (out.isNull())
        return {};
    // The rows of a QImage are padded to four bytes; the library writes them packed.
    const int packed = size.width() * (alpha ? 4 : 3);
    QByteArray pixels(qsizetype(packed) * size.height(), Qt::Uninitialized);
    ExceptionInfo exception;
    GetExceptionInfo(&exception);
    const bool ok = DispatchImage(decoded, 0, 0, decoded->columns, decoded->rows, alpha ? "RGBA" : "RGB", CharPixel,
                                  pixels.data(), &exception)
                    == MagickPass;
    DestroyExceptionInfo(&exception);
    if (!ok)
        return {};
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(out.scanLine(y), pixels.constData() + qsizetype(packed) * y, size_t(packed));
    return out;
}

// A metafile is drawn at the density that gives the size asked for, so a
// small picture of a large drawing never passes through a large one.
double densityFor(const QByteArray &data, QSize wanted)
{
    if (wanted.isEmpty())
        return kPixelsPerInch;
    Decoded natural;
    read(data, "WMF", kPixelsPerInch, true, &natural);
    if (natural.damaged)
        return kPixelsPerInch;
    const double scale = qMax(double(wanted.width()) / double(natural.image->columns),
                              double(wanted.height()) / double(natural.image->rows));
    return kPixelsPerInch * scale;
}

} // namespace

int main(int argc, char **argv)
{
    Request request;
    if (!readRequest(argc, argv, &request))
        return EXIT_FAILURE;
    const bool wmf = request.kind == "wmf";
    if (!wmf && request.kind != "pcx")
        return EXIT_FAILURE;
    startMagick(argv[0]);
    const double density = wmf ? densityFor(request.data, request.size) : kPixelsPerInch;
    Decoded decoded;
    read(request.data, wmf ? "WMF" : "PCX", density, false, &decoded);
    QImage image;
    if (!decoded.damaged)
        image = toQImage(decoded.image);
    return answer(image, request.size);
}

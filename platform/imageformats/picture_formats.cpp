#include "platform/imageformats/picture_formats.h"

#include "platform/imageformats/decoder_process.h"
#include "platform/imageformats/decoder_protocol.h"

#include <QIODevice>
#include <QtEndian>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace picture_formats {

namespace {

using picture_decoder::kMostPixels;
using picture_decoder::kMostSide;

// Screen pixels to the inch, at which a metafile is drawn its natural size.
constexpr double kPixelsPerInch = 96.0;
constexpr double kHundredthsOfMmPerInch = 2540.0;

constexpr int kPcxHeaderBytes = 128;
constexpr int kWmfPlaceableBytes = 22;
constexpr int kWmfHeaderBytes = 18;
constexpr quint32 kWmfPlaceableKey = 0x9AC6CDD7u;
constexpr quint32 kEmfSignature = 0x464D4520u; // " EMF"
constexpr int kEmfHeaderLeast = 88;
constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;

quint16 u16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray &b, qint64 at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 s32(const QByteArray &b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

// A PCX header says what it holds in a few fixed fields; all of them must
// agree before a file counts as one (its single magic byte alone would claim
// any file that starts with a line feed).
QSize pcxSize(const QByteArray &h)
{
    if (h.size() < kPcxHeaderBytes || quint8(h[0]) != 0x0A)
        return {};
    const quint8 version = quint8(h[1]), encoding = quint8(h[2]), bits = quint8(h[3]), planes = quint8(h[65]);
    if (version > 5 || version == 1 || encoding > 1)
        return {};
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        return {};
    if (planes < 1 || planes > 4)
        return {};
    const int width = int(u16(h, 8)) - int(u16(h, 4)) + 1;
    const int height = int(u16(h, 10)) - int(u16(h, 6)) + 1;
    if (width < 1 || height < 1 || width > kMostSide || height > kMostSide)
        return {};
    const int bytesPerLine = u16(h, 66);
    if (bytesPerLine < (width * bits + 7) / 8 || bytesPerLine > (width * bits + 7) / 8 + 64)
        return {};
    return {width, height};
}

// Where the metafile's own header starts: after the placeable header when it
// has one. -1 when the bytes are no metafile header.
int wmfHeaderAt(const QByteArray &h)
{
    int at = 0;
    if (h.size() >= kWmfPlaceableBytes && u32(h, 0) == kWmfPlaceableKey)
        at = kWmfPlaceableBytes;
    if (h.size() < at + kWmfHeaderBytes)
        return -1;
    const quint16 type = u16(h, at), words = u16(h, at + 2), version = u16(h, at + 4);
    if ((type != 1 && type != 2) || words != 9 || (version != 0x0100 && version != 0x0300))
        return -1;
    return at;
}

bool isEmfHeader(const QByteArray &h)
{
    return h.size() >= 44 && u32(h, 0) == kEmrHeader && u32(h, 4) >= quint32(kEmfHeaderLeast)
           && u32(h, 40) == kEmfSignature;
}

// True when the records run from the header to an end-of-file record without
// one of them reaching past the end: a truncated or garbled file fails here.
bool wmfRecordsWhole(const QByteArray &data, int headerAt)
{
    qint64 at = headerAt + kWmfHeaderBytes;
    while (at + 6 <= data.size()) {
        const qint64 bytes = qint64(u32(data, at)) * 2;
        const quint16 function = u16(data, at + 4);
        if (bytes < 6 || at + bytes > data.size())
            return false;
        if (function == 0)
            return true;
        at += bytes;
    }
    return false;
}

bool emfRecordsWhole(const QByteArray &data)
{
    qint64 at = 0;
    while (at + 8 <= data.size()) {
        const quint32 type = u32(data, at), bytes = u32(data, at + 4);
        if (bytes < 8 || bytes % 4 != 0 || at + qint64(bytes) > data.size())
            return false;
        if (type == kEmrEof)
            return true;
        at += bytes;
    }
    return false;
}

// The enhanced metafile's size at 96 pixels to the inch, from its frame (in
// hundredths of a millimetre); its bounds in device pixels when the frame is empty.
QSize emfSize(const QByteArray &h)
{
    if (!isEmfHeader(h))
        return {};
    const double frameW = double(s32(h, 32)) - s32(h, 24), frameH = double(s32(h, 36)) - s32(h, 28);
    int w = int(std::lround(frameW * kPixelsPerInch / kHundredthsOfMmPerInch));
    int h2 = int(std::lround(frameH * kPixelsPerInch / kHundredthsOfMmPerInch));
    if (w < 1 || h2 < 1) {
        w = s32(h, 16) - s32(h, 8) + 1;
        h2 = s32(h, 20) - s32(h, 12) + 1;
    }
    if (w < 1 || h2 < 1 || w > kMostSide || h2 > kMostSide)
        return {};
    return {w, h2};
}

QByteArray peek(QIODevice *device) { return device ? device->peek(kPcxHeaderBytes) : QByteArray(); }

QByteArray formatOf(Kind kind)
{
    switch (kind) {
    case Kind::Pcx: return QByteArrayLiteral("pcx");
    case Kind::Wmf: return QByteArrayLiteral("wmf");
    case Kind::Emf: return QByteArrayLiteral("emf");
    case Kind::None: break;
    }
    return {};
}

// The size a placeable header gives a Windows metafile at 96 pixels to the
// inch; empty when it has none (only drawing the records tells the size then).
QSize wmfPlaceableSize(const QByteArray &h)
{
    if (h.size() < kWmfPlaceableBytes || u32(h, 0) != kWmfPlaceableKey)
        return {};
    const int inch = u16(h, 14);
    const qint64 units = std::abs(qint64(qint16(u16(h, 10))) - qint16(u16(h, 6)));
    const qint64 unitsDown = std::abs(qint64(qint16(u16(h, 12))) - qint16(u16(h, 8)));
    if (inch == 0)
        return {};
    return {int(qMin<qint64>(units * qint64(kPixelsPerInch) / inch, INT_MAX)),
            int(qMin<qint64>(unitsDown * qint64(kPixelsPerInch) / inch, INT_MAX))};
}

bool withinLimits(QSize size)
{
    return size.width() >= 1 && size.height() >= 1 && size.width() <= kMostSide && size.height() <= kMostSide
           && qint64(size.width()) * size.height() <= kMostPixels;
}

// Reads a picture by handing its bytes to a decoder process (see
// decoder_process.h); the checks here only keep files that are plainly no
// picture, or that ask for one beyond any real picture, from starting one.
class PictureHandler : public QImageIOHandler {
public:
    explicit PictureHandler(Kind kind) : m_kind(kind) {}

    bool canRead() const override { return kindOfHeader(peek(device())) == m_kind; }

    bool read(QImage *image) override
    {
        const QSize wanted = m_scaledSize.isValid() && !m_scaledSize.isEmpty() ? m_scaledSize : QSize();
        // A metafile whose size only drawing it told is drawn already.
        if (!m_natural.isNull()) {
            *image = wanted.isEmpty() ? m_natural
                                      : m_natural.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            return true;
        }
        const QImage decoded = decodeAt(wanted);
        if (decoded.isNull())
            return false;
        *image = decoded;
        return true;
    }

    bool supportsOption(ImageOption option) const override { return option == Size || option == ScaledSize; }

    QVariant option(ImageOption option) const override
    {
        if (option == ScaledSize)
            return m_scaledSize;
        if (option != Size)
            return {};
        const QByteArray head = peek(device());
        switch (m_kind) {
        case Kind::Pcx: return pcxSize(head);
        case Kind::Emf: return emfSize(head);
        case Kind::Wmf: {
            // Only drawing a metafile without a placeable header tells its size.
            if (const QSize placeable = wmfPlaceableSize(head); !placeable.isEmpty())
                return placeable;
            auto *self = const_cast<PictureHandler *>(this);
            if (self->m_natural.isNull() && !self->m_tried) {
                self->m_tried = true;
                self->m_natural = self->decodeAt(QSize());
            }
            return m_natural.size();
        }
        case Kind::None: break;
        }
        return {};
    }

    void setOption(ImageOption option, const QVariant &value) override
    {
        if (option == ScaledSize)
            m_scaledSize = value.toSize();
    }

private:
    // The file's bytes, read once.
    const QByteArray &bytes()
    {
        if (!m_read) {
            m_read = true;
            QIODevice *d = device();
            if (d && (d->isSequential() || d->size() <= picture_decoder::kMostFileBytes))
                m_bytes = d->read(picture_decoder::kMostFileBytes);
        }
        return m_bytes;
    }

    // The picture at `wanted` (empty: its own size); null when it is none.
    QImage decodeAt(QSize wanted)
    {
        const QByteArray &data = bytes();
        switch (m_kind) {
        case Kind::Pcx: {
            // Decoded whole before it is scaled, so its own size counts too.
            const QSize size = pcxSize(data);
            if (!withinLimits(size))
                return {};
            return drawn("pcx", data, size, wanted);
        }
        case Kind::Wmf: {
            const int headerAt = wmfHeaderAt(data);
            if (headerAt < 0 || !wmfRecordsWhole(data, headerAt))
                return {};
            const QSize placeable = wmfPlaceableSize(data);
            if (placeable.width() > kMostSide || placeable.height() > kMostSide)
                return {};
            return drawn("wmf", data, placeable, wanted);
        }
        case Kind::Emf: {
            const QSize size = emfSize(data);
            if (!size.isValid() || !emfRecordsWhole(data))
                return {};
            return drawn("emf", data, size, wanted);
        }
        case Kind::None: break;
        }
        return {};
    }

    // The picture decoded at `wanted`, or at `natural` when no size is asked
    // for (or at the size drawing it gives, when neither is known); refused
    // when that size is beyond any real picture's.
    static QImage drawn(const char *kind, const QByteArray &data, QSize natural, QSize wanted)
    {
        const QSize target = wanted.isEmpty() ? natural : wanted;
        if (!target.isEmpty() && !withinLimits(target))
            return {};
        return picture_decoder::decode(kind, data, target.isEmpty() ? QSize() : target);
    }

    Kind m_kind;
    bool m_read = false;
    bool m_tried = false;
    QByteArray m_bytes;
    QImage m_natural;
    QSize m_scaledSize;
};

} // namespace

Kind kindOfHeader(const QByteArray &head)
{
    if (isEmfHeader(head))
        return Kind::Emf;
    if (wmfHeaderAt(head) >= 0)
        return Kind::Wmf;
    if (pcxSize(head).isValid())
        return Kind::Pcx;
    return Kind::None;
}

} // namespace picture_formats

using picture_formats::Kind;

namespace {
Kind kindOfFormat(const QByteArray &format)
{
    const QByteArray f = format.toLower();
    if (f == "pcx")
        return Kind::Pcx;
    if (f == "wmf")
        return Kind::Wmf;
    if (f == "emf")
        return Kind::Emf;
    return Kind::None;
}
} // namespace

QImageIOPlugin::Capabilities PictureFormatsPlugin::capabilities(QIODevice *device, const QByteArray &format) const
{
    const Kind named = kindOfFormat(format);
    if (!format.isEmpty() && named == Kind::None)
        return {};
    if (!device || !device->isOpen() || !device->isReadable())
        return named != Kind::None ? CanRead : Capabilities();
    // A file named like one kind but holding another (a GIF saved as .pcx) is
    // left to the reader that knows its contents.
    const Kind found = picture_formats::kindOfHeader(device->peek(128));
    if (found == Kind::None || (named != Kind::None && found != named))
        return {};
    return CanRead;
}

QImageIOHandler *PictureFormatsPlugin::create(QIODevice *device, const QByteArray &format) const
{
    Kind kind = kindOfFormat(format);
    if (kind == Kind::None && device)
        kind = picture_formats::kindOfHeader(device->peek(128));
    auto *handler = new picture_formats::PictureHandler(kind);
    handler->setDevice(device);
    handler->setFormat(format.isEmpty() ? picture_formats::formatOf(kind) : format.toLower());
    return handler;
}

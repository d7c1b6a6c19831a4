#include "picture_samples.h"

#include <QBuffer>
#include "platform/imageformats/decoder_protocol.h"

#include <QFile>
#include <QFont>
#include <QList>
#include <QRawFont>
#include <QtEndian>

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace picture_samples {

namespace {

void put16(QByteArray &b, int v)
{
    char c[2];
    qToLittleEndian<quint16>(quint16(v), c);
    b.append(c, 2);
}

void put32(QByteArray &b, qint64 v)
{
    char c[4];
    qToLittleEndian<quint32>(quint32(v), c);
    b.append(c, 4);
}

void set32(QByteArray &b, int at, qint64 v) { qToLittleEndian<quint32>(quint32(v), b.data() + at); }

bool leftHalf(int x, int width) { return x < width / 2; }

QByteArray pcxHeader(int width, int height, int bits, int planes, int bytesPerLine)
{
    QByteArray h;
    h.append(char(0x0A)).append(char(5)).append(char(1)).append(char(bits));
    put16(h, 0);
    put16(h, 0);
    put16(h, width - 1);
    put16(h, height - 1);
    put16(h, 96);
    put16(h, 96);
    h.append(QByteArray(48, '\0'));
    h.append(char(0)).append(char(planes));
    put16(h, bytesPerLine);
    put16(h, 1);
    put16(h, 0);
    put16(h, 0);
    h.append(QByteArray(128 - h.size(), '\0'));
    return h;
}

// One run-length coded line of a plane: a count byte (0xC0 + n) before each
// run, and before any single byte that would read as a count.
void putPcxLine(QByteArray &out, const QByteArray &line)
{
    for (qsizetype i = 0; i < line.size();) {
        qsizetype n = 1;
        while (i + n < line.size() && line[i + n] == line[i] && n < 63)
            ++n;
        if (n > 1 || quint8(line[i]) >= 0xC0)
            out.append(char(0xC0 | n));
        out.append(line[i]);
        i += n;
    }
}

} // namespace

QByteArray pcx24(int width, int height)
{
    const int bytesPerLine = width + (width % 2);
    QByteArray out = pcxHeader(width, height, 8, 3, bytesPerLine);
    for (int y = 0; y < height; ++y)
        for (int plane = 0; plane < 3; ++plane) {
            QByteArray line(bytesPerLine, '\0');
            for (int x = 0; x < width; ++x) {
                const bool red = leftHalf(x, width);
                line[x] = char((plane == 0 && red) || (plane == 2 && !red) ? 0xFF : 0);
            }
            putPcxLine(out, line);
        }
    return out;
}

QByteArray pcx8(int width, int height)
{
    const int bytesPerLine = width + (width % 2);
    QByteArray out = pcxHeader(width, height, 8, 1, bytesPerLine);
    for (int y = 0; y < height; ++y) {
        QByteArray line(bytesPerLine, '\0');
        // Colour 200 (a value that must be coded as a run) is red, 7 blue.
        for (int x = 0; x < width; ++x)
            line[x] = char(leftHalf(x, width) ? 200 : 7);
        putPcxLine(out, line);
    }
    QByteArray palette(768, '\0');
    palette[200 * 3] = char(0xFF);
    palette[7 * 3 + 2] = char(0xFF);
    out.append(char(0x0C)).append(palette);
    return out;
}

namespace {

// A Windows metafile's records, each a size in words, a function and its words.
struct WmfRecords {
    QByteArray bytes;
    int mostWords = 3;
    void add(int function, std::initializer_list<int> words)
    {
        mostWords = qMax(mostWords, 3 + int(words.size()));
        put32(bytes, 3 + qint64(words.size()));
        put16(bytes, function);
        for (int w : words)
            put16(bytes, w);
    }
    void addRaw(int function, const QByteArray &parameters)
    {
        mostWords = qMax(mostWords, 3 + int(parameters.size() / 2));
        put32(bytes, 3 + parameters.size() / 2);
        put16(bytes, function);
        bytes.append(parameters);
    }
};

// The placeable header (a picture of width x height units at `inch` units to
// the inch) and the metafile header (with the number of objects and the
// longest record) before the records.
QByteArray wmfFile(int width, int height, int inch, const WmfRecords &records)
{
    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, width);
    put16(placeable, height);
    put16(placeable, inch);
    put32(placeable, 0);
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    put16(placeable, sum);

    QByteArray header;
    put16(header, 1);
    put16(header, 9);
    put16(header, 0x0300);
    put32(header, (18 + records.bytes.size()) / 2);
    put16(header, 3);
    put32(header, records.mostWords);
    put16(header, 0);
    return placeable + header + records.bytes;
}

} // namespace

QByteArray wmf(int width, int height)
{
    WmfRecords r;
    auto record = [&r](int function, std::initializer_list<int> words) { r.add(function, words); };
    record(0x020B, {0, 0});          // window origin (y, x)
    record(0x020C, {height, width}); // window extent (y, x)
    record(0x02FA, {5, 0, 0, 0, 0}); // a null pen
    record(0x012D, {0});
    record(0x02FC, {0, 0x00FF, 0x0000, 0}); // a red solid brush
    record(0x012D, {1});
    record(0x041B, {height + 1, width / 2 + 1, 0, 0}); // left half (bottom, right, top, left)
    record(0x01F0, {1});                               // delete the brush
    record(0x02FC, {0, 0x0000, 0x00FF, 0});            // a blue solid brush
    record(0x012D, {1});
    record(0x041B, {height + 1, width + 1, 0, width / 2}); // right half
    record(0x0000, {});                                    // end of file
    return wmfFile(width, height, 96, r);
}

QByteArray wmfText(int width, int height, const QByteArray &text)
{
    WmfRecords r;
    r.add(0x020B, {0, 0});
    r.add(0x020C, {height, width});
    r.add(0x02FA, {5, 0, 0, 0, 0}); // a null pen
    r.add(0x012D, {0});
    r.add(0x02FC, {0, 0xFFFF, 0x00FF, 0}); // a white brush
    r.add(0x012D, {1});
    r.add(0x041B, {height + 1, width + 1, 0, 0});
    // The font: its height (negative: of the letters), width, escapement,
    // orientation, weight; italic, underline, strike-out, character set,
    // precisions, quality, pitch; the face name.
    QByteArray font;
    for (int v : {-kTextHeight, 0, 0, 0, 700})
        put16(font, v);
    font.append(QByteArray("\0\0\0\0\0\0\0\0", 8));
    font.append(QByteArray("Times New Roman").leftJustified(32, '\0'));
    r.addRaw(0x02FB, font);
    r.add(0x012D, {2});
    r.add(0x0209, {0, 0}); // black text
    r.add(0x0102, {1});    // on a transparent background
    r.add(0x012E, {0});    // from the top left of the text
    QByteArray out;
    put16(out, int(text.size()));
    out.append(text);
    if (out.size() % 2)
        out.append('\0');
    put16(out, kTextTop);
    put16(out, kTextLeft);
    r.addRaw(0x0521, out);
    r.add(0x0000, {});
    return wmfFile(width, height, 96, r);
}

QByteArray hugeWmf(int side)
{
    WmfRecords r;
    r.add(0x020B, {0, 0});
    r.add(0x020C, {100, 100});
    r.add(0x041B, {50, 50, 0, 0});
    r.add(0x0000, {});
    return wmfFile(side, side, 96, r);
}

QByteArray hugePcx(int side)
{
    const int bytesPerLine = (side + 15) / 16 * 2;
    QByteArray out = pcxHeader(side, side, 1, 1, bytesPerLine);
    // Every line one long run of white.
    for (int y = 0; y < side; ++y)
        putPcxLine(out, QByteArray(bytesPerLine, char(0xFF)));
    return out;
}

namespace {

// An enhanced metafile: its header (the reference device 960 pixels in
// 254 mm, so 96 to the inch), the records added, and the end-of-file record.
class EmfFile {
public:
    EmfFile(int width, int height)
    {
        put32(m_out, 1);
        put32(m_out, 108);
        for (int v : {0, 0, width - 1, height - 1})
            put32(m_out, v);
        for (qint64 v : {qint64(0), qint64(0), qint64(width) * 2540 / 96, qint64(height) * 2540 / 96})
            put32(m_out, v);
        put32(m_out, 0x464D4520);
        put32(m_out, 0x10000);
        put32(m_out, 0); // bytes, set at the end
        put32(m_out, 0); // records, set at the end
        put16(m_out, 3); // handles
        put16(m_out, 0);
        put32(m_out, 0); // no description
        put32(m_out, 0);
        put32(m_out, 0); // no palette
        put32(m_out, 960);
        put32(m_out, 960);
        put32(m_out, 254);
        put32(m_out, 254);
        put32(m_out, 0); // no pixel format
        put32(m_out, 0);
        put32(m_out, 0);
        put32(m_out, 254000);
        put32(m_out, 254000);
    }
    void add(int type, std::initializer_list<qint64> values)
    {
        QByteArray parameters;
        for (qint64 v : values)
            put32(parameters, v);
        addRaw(type, parameters);
    }
    void addRaw(int type, QByteArray parameters)
    {
        while (parameters.size() % 4)
            parameters.append('\0');
        put32(m_out, type);
        put32(m_out, 8 + parameters.size());
        m_out.append(parameters);
        ++m_count;
    }
    QByteArray finished()
    {
        add(14, {0, 16, 20}); // end of file
        set32(m_out, 48, m_out.size());
        set32(m_out, 52, m_count);
        return m_out;
    }

private:
    QByteArray m_out;
    int m_count = 1;
};

void putUtf16(QByteArray &b, const QString &text)
{
    for (const QChar c : text)
        put16(b, c.unicode());
}

} // namespace

QByteArray emf(int width, int height)
{
    EmfFile f(width, height);
    f.add(37, {0x80000008});          // select the stock null pen
    f.add(39, {1, 0, 0x000000FF, 0}); // brush 1: red
    f.add(37, {1});
    f.add(43, {0, 0, width / 2 + 1, height + 1}); // left half
    f.add(37, {0x80000000});                      // select the stock white brush
    f.add(40, {1});                               // delete brush 1
    f.add(39, {1, 0, 0x00FF0000, 0});             // brush 1: blue
    f.add(37, {1});
    f.add(43, {width / 2, 0, width + 1, height + 1}); // right half
    return f.finished();
}

QByteArray emfText(int width, int height, const QString &text, bool glyphIndexes, bool clipped)
{
    const QString face = QStringLiteral("DejaVu Sans");
    EmfFile f(width, height);
    f.add(18, {1});          // transparent background
    f.add(37, {0x80000008}); // the stock null pen
    f.add(37, {0x80000000}); // the stock white brush
    f.add(43, {0, 0, width + 1, height + 1});
    if (clipped)
        f.add(30, {0, 0, width / 2, height}); // clip to the left half
    f.add(39, {1, 0, 0x000000FF, 0});         // brush 1: red
    f.add(37, {1});
    f.add(43, {0, 0, width + 1, height + 1}); // the whole picture, clipped
    // Font 2: height (negative: of the letters), width, escapement,
    // orientation, weight; italic, underline, strike-out, character set,
    // precisions, quality, pitch; the face name.
    QByteArray font;
    put32(font, 2);
    for (qint64 v : {qint64(-kTextHeight), qint64(0), qint64(0), qint64(0), qint64(700)})
        put32(font, v);
    font.append(QByteArray(8, '\0'));
    QByteArray name;
    putUtf16(name, face);
    font.append(name.leftJustified(64, '\0'));
    f.addRaw(82, font);
    f.add(37, {2});
    f.add(24, {0}); // black text
    f.add(22, {0}); // placed by its top left
    QList<quint32> codes;
    if (glyphIndexes) {
        QFont qfont(face);
        qfont.setPixelSize(kTextHeight);
        for (quint32 g : QRawFont::fromFont(qfont).glyphIndexesForString(text))
            codes.append(g);
    } else {
        for (const QChar c : text)
            codes.append(c.unicode());
    }
    QByteArray out;
    for (qint64 v : {0, 0, -1, -1})
        put32(out, v); // bounds: none given
    put32(out, 1);     // compatible graphics mode
    put32(out, 0);     // scales
    put32(out, 0);
    const int stringAt = 8 + 16 + 12 + 40;
    const int stringBytes = (int(codes.size()) * 2 + 3) / 4 * 4;
    put32(out, kTextLeft);
    put32(out, kTextTop);
    put32(out, codes.size());
    put32(out, stringAt);
    put32(out, glyphIndexes ? 0x10 : 0); // the string is of glyph indexes
    for (qint64 v : {0, 0, -1, -1})
        put32(out, v);
    put32(out, stringAt + stringBytes); // the advances
    QByteArray string;
    for (quint32 c : codes)
        put16(string, int(c));
    out.append(string.leftJustified(stringBytes, '\0'));
    for (qsizetype i = 0; i < codes.size(); ++i)
        put32(out, kTextHeight * 3 / 4);
    f.addRaw(84, out);
    return f.finished();
}

QByteArray sample(const QString &extension, int width, int height)
{
    if (extension == QLatin1String("pcx"))
        return pcx24(width, height);
    if (extension == QLatin1String("wmf"))
        return wmf(width, height);
    if (extension == QLatin1String("emf"))
        return emf(width, height);
    return {};
}

QColor uprightColour(int x, int y, int width, int height)
{
    if (y >= height / 2)
        return Qt::blue;
    return leftHalf(x, width) ? Qt::red : Qt::green;
}

QString uprightFault(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("no picture");
    const int w = image.width(), h = image.height();
    if (w <= h)
        return QStringLiteral("%1 x %2, not wider than high").arg(w).arg(h);
    const struct {
        QPoint at;
        QColor want;
    } spots[] = {{{w / 4, h / 4}, Qt::red}, {{w * 3 / 4, h / 4}, Qt::green}, {{w / 2, h * 3 / 4}, Qt::blue}};
    for (const auto &spot : spots) {
        const QColor c = image.pixelColor(spot.at);
        // JPEG's colours are near, not exact.
        const bool near = std::abs(c.red() - spot.want.red()) < 60 && std::abs(c.green() - spot.want.green()) < 60
                          && std::abs(c.blue() - spot.want.blue()) < 60;
        if (!near)
            return QStringLiteral("%1 at (%2, %3), not %4")
                .arg(c.name(), QString::number(spot.at.x()), QString::number(spot.at.y()), spot.want.name());
    }
    return {};
}

QByteArray orientedJpeg(int orientation, int width, int height)
{
    // Stored so that the orientation turns it upright: (sx, sy) of the stored
    // pixels shows (x, y) of the upright picture.
    const bool turned = orientation >= 5;
    const int sw = turned ? height : width, sh = turned ? width : height;
    QImage stored(sw, sh, QImage::Format_RGB32);
    for (int sy = 0; sy < sh; ++sy)
        for (int sx = 0; sx < sw; ++sx) {
            int x = sx, y = sy;
            switch (orientation) {
            case 2: x = width - 1 - sx; break;
            case 3: x = width - 1 - sx, y = height - 1 - sy; break;
            case 4: y = height - 1 - sy; break;
            case 5: x = sy, y = sx; break;
            case 6: x = width - 1 - sy, y = sx; break;
            case 7: x = width - 1 - sy, y = height - 1 - sx; break;
            case 8: x = sy, y = height - 1 - sx; break;
            default: break;
            }
            stored.setPixelColor(sx, sy, uprightColour(x, y, width, height));
        }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG", 100);
    // The EXIF segment a camera writes first: a big-endian TIFF header and one
    // directory with the orientation (a SHORT) alone.
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    tiff.append(QByteArray("\0\x01", 2));                           // one entry
    tiff.append(QByteArray("\x01\x12\0\x03\0\0\0\x01", 8));         // Orientation, SHORT, 1
    tiff.append(char(0)).append(char(orientation)).append(2, '\0'); // its value
    tiff.append(4, '\0');                                           // no next directory
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    app1.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xff)).append(body);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

QByteArray topDownBmp(int width, int height)
{
    const int stride = (width * 3 + 3) & ~3;
    QByteArray out("BM", 2);
    put32(out, 14 + 40 + qint64(stride) * height);
    put32(out, 0);
    put32(out, 14 + 40);
    put32(out, 40);
    put32(out, width);
    put32(out, -qint64(height)); // top-down
    put16(out, 1);
    put16(out, 24);
    put32(out, 0); // no compression
    put32(out, qint64(stride) * height);
    put32(out, 3780);
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor c = uprightColour(x, y, width, height);
            out.append(char(c.blue())).append(char(c.green())).append(char(c.red()));
        }
        out.append(stride - width * 3, '\0');
    }
    return out;
}

bool writeLargeJpeg(const QString &path, int width, int height)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> top(size_t(width) * 3), bottom(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        const QColor t = uprightColour(x, 0, width, height), b = uprightColour(x, height - 1, width, height);
        top[size_t(x) * 3] = JSAMPLE(t.red());
        top[size_t(x) * 3 + 1] = JSAMPLE(t.green());
        top[size_t(x) * 3 + 2] = JSAMPLE(t.blue());
        bottom[size_t(x) * 3] = JSAMPLE(b.red());
        bottom[size_t(x) * 3 + 1] = JSAMPLE(b.green());
        bottom[size_t(x) * 3 + 2] = JSAMPLE(b.blue());
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = int(cinfo.next_scanline) < height / 2 ? top.data() : bottom.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

void useBuiltDecoders()
{
    if (!qEnvironmentVariableIsSet(picture_decoder::kFolderVariable))
        qputenv(picture_decoder::kFolderVariable, ZORBI_TEST_DECODER_DIR);
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace picture_samples

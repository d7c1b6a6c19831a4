// The picture formats the program reads through an image plugin of its own
// (PCX, WMF, EMF): each reads through QImageReader like any other, damaged
// files fail cleanly, and other files are not claimed by content. The
// decoding runs in decoder processes: what becomes of one cannot reach the
// program, and a file that asks for a huge picture starts none.
//
// For the decoder's failures this executable stands in for the decoders
// itself: started under a decoder's name, it does what kRoleVariable says.

#include "platform/imageformats/decoder_protocol.h"
#include "platform/thumbnails.h"
#include "picture_samples.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QSize kSize(120, 60);

bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60 && qAlpha(c) > 200; }
bool isBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60 && qAlpha(c) > 200; }

QByteArray sampleOf(const QString &kind)
{
    if (kind == QLatin1String("pcx8"))
        return picture_samples::pcx8(kSize.width(), kSize.height());
    return picture_samples::sample(kind, kSize.width(), kSize.height());
}

QString extensionOf(const QString &kind) { return kind.left(3); }

bool isDark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90 && qAlpha(c) > 200; }

// The dark pixels where the samples write their text.
int darkInText(const QImage &image)
{
    int dark = 0;
    for (int y = picture_samples::kTextTop; y < picture_samples::kTextTop + picture_samples::kTextHeight + 8; ++y)
        for (int x = picture_samples::kTextLeft; x < picture_samples::kTextLeft + 150; ++x)
            dark += isDark(image.pixel(x, y)) ? 1 : 0;
    return dark;
}

const char *const kRoleVariable = "ZORBI_TEST_DECODER_ROLE";
// The folder where the stand-in counts the decoders running at once.
const char *const kCountVariable = "ZORBI_TEST_DECODER_COUNT";

// The stand-in decoder: "answer" answers a red picture of the size asked for
// (16 x 16 for its own), "crash" crashes, "sleep" never answers, "hog" takes
// two gigabytes before it answers, "short" answers half a picture, "wrong"
// one of another size; "count" answers after a while, noting in a file how
// many stand-ins ran at once.
int standInDecoder(const QByteArray &role, char **argv)
{
    using namespace picture_decoder;
    while (std::fgetc(stdin) != EOF) {}
    if (role == "crash")
        std::abort();
    if (role == "sleep")
        ::sleep(60);
    if (role == "hog") {
        std::vector<char *> blocks;
        for (int i = 0; i < 32; ++i) {
            char *block = static_cast<char *>(std::malloc(64 << 20));
            if (!block)
                return EXIT_FAILURE;
            std::memset(block, 1, 64 << 20);
            blocks.push_back(block);
        }
    }
    if (role == "count") {
        const QByteArray folder = qgetenv(kCountVariable);
        const QByteArray mine = folder + "/running." + QByteArray::number(::getpid());
        ::close(::open(mine.constData(), O_CREAT | O_WRONLY, 0600));
        ::usleep(300 * 1000);
        const qsizetype running = QDir(QString::fromLocal8Bit(folder)).entryList({"running.*"}).size();
        const QByteArray note = folder + "/most." + QByteArray::number(running);
        ::close(::open(note.constData(), O_CREAT | O_WRONLY, 0600));
        ::unlink(mine.constData());
    }
    int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (width == 0)
        width = height = 16;
    if (role == "wrong")
        ++width;
    QByteArray reply(kReplyHeaderBytes, '\0');
    qToLittleEndian<quint32>(kReplyMagic, reply.data());
    qToLittleEndian<quint32>(quint32(width), reply.data() + 4);
    qToLittleEndian<quint32>(quint32(height), reply.data() + 8);
    QImage red(width, height, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    reply.append(reinterpret_cast<const char *>(red.constBits()), red.sizeInBytes() / (role == "short" ? 2 : 1));
    std::fwrite(reply.constData(), 1, size_t(reply.size()), stdout);
    return EXIT_SUCCESS;
}

// Puts the stand-in in the decoders' place while it lives.
class StandIn {
public:
    explicit StandIn(const QByteArray &role)
    {
        for (const char *name : {picture_decoder::kMagickDecoder, picture_decoder::kEmfDecoder})
            QFile::link(QCoreApplication::applicationFilePath(), m_folder.filePath(QLatin1String(name)));
        m_before = qgetenv(picture_decoder::kFolderVariable);
        qputenv(picture_decoder::kFolderVariable, QFile::encodeName(m_folder.path()));
        qputenv(kRoleVariable, role);
        qputenv(kCountVariable, QFile::encodeName(m_folder.path()));
    }
    ~StandIn()
    {
        qputenv(picture_decoder::kFolderVariable, m_before);
        qunsetenv(kRoleVariable);
    }
    // The most stand-ins that ran at once.
    int mostAtOnce() const
    {
        int most = 0;
        for (const QString &note : QDir(m_folder.path()).entryList({QStringLiteral("most.*")}))
            most = qMax(most, note.section(QLatin1Char('.'), 1).toInt());
        return most;
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_before;
};

} // namespace

class TestPictureFormats : public QObject {
    Q_OBJECT
private slots:
    void init();

    void reads_data();
    void reads();
    void damagedFails_data();
    void damagedFails();
    void othersNotClaimed_data();
    void othersNotClaimed();
    void thumbnailAndScaledRead_data();
    void thumbnailAndScaledRead();
    void realMetafiles_data();
    void realMetafiles();
    void glyphIndexTextLeavesTheFontsAlone();
    void hugePicturesRefused_data();
    void hugePicturesRefused();
    void failingDecoder_data();
    void failingDecoder();
    void fewDecodersAtOnce();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPictureFormats::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir->filePath("cache")));
}

void TestPictureFormats::reads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fileName");
    for (const char *kind : {"pcx", "pcx8", "wmf", "emf"}) {
        QTest::addRow("%s by name", kind) << kind << QStringLiteral("picture.") + extensionOf(kind);
        QTest::addRow("%s by upper-case name", kind)
            << kind << QStringLiteral("PICTURE.") + extensionOf(kind).toUpper();
        // The contents decide when the name says nothing.
        QTest::addRow("%s without extension", kind) << kind << QStringLiteral("picture");
    }
}

void TestPictureFormats::reads()
{
    QFETCH(QString, kind);
    QFETCH(QString, fileName);
    const QString path = m_dir->filePath(fileName);
    QVERIFY(picture_samples::write(path, sampleOf(kind)));

    QCOMPARE(QImageReader::imageFormat(path), extensionOf(kind).toLatin1());
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.size(), kSize);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), kSize);
    for (const QPoint p : {QPoint(5, 5), QPoint(30, 30), QPoint(58, 55)})
        QVERIFY2(isRed(image.pixel(p)),
                 qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(image.pixel(p), 8, 16)));
    for (const QPoint p : {QPoint(62, 5), QPoint(90, 30), QPoint(115, 55)})
        QVERIFY2(isBlue(image.pixel(p)),
                 qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(image.pixel(p), 8, 16)));
}

void TestPictureFormats::damagedFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    for (const char *kind : {"pcx", "pcx8", "wmf", "emf"}) {
        const QByteArray whole = sampleOf(kind);
        QTest::addRow("%s header only", kind) << kind << whole.left(kind[0] == 'p' ? 128 : 40);
        QTest::addRow("%s cut in half", kind) << kind << whole.left(whole.size() / 2);
        QTest::addRow("%s cut before its end", kind) << kind << whole.left(whole.size() - 8);
        // Any bytes are some run-length code, so only a metafile can be garbled.
        if (kind[0] != 'p') {
            QByteArray garbled = whole.left(64);
            garbled.append(QByteArray(2000, char(0xFF)));
            QTest::addRow("%s header then garbage", kind) << kind << garbled;
        }
    }
    // A metafile whose header claims a picture far beyond any screen.
    QByteArray huge = picture_samples::emf(100, 100);
    qToLittleEndian<qint32>(2000000000, huge.data() + 32);
    QTest::addRow("emf of absurd size") << "emf" << huge;
    QByteArray wide = picture_samples::pcx24(100, 100);
    qToLittleEndian<quint16>(65535, wide.data() + 8);
    QTest::addRow("pcx wider than it holds") << "pcx" << wide;
}

void TestPictureFormats::damagedFails()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath(QStringLiteral("damaged.") + extensionOf(kind));
    QVERIFY(picture_samples::write(path, bytes));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QVERIFY(reader.read().isNull());
    QVERIFY(thumbnails::thumbnail(path).isNull());
}

void TestPictureFormats::othersNotClaimed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("format");
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::green);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    QTest::newRow("png") << pngBytes << QByteArray("png");
    QTest::newRow("text starting with a line feed")
        << QByteArray("\n\x05\x01\x08 hello there", 16).append(200, 'x') << QByteArray();
    QTest::newRow("zeros") << QByteArray(512, '\0') << QByteArray();
    QByteArray almostEmf = picture_samples::emf(10, 10);
    almostEmf[41] = 'X';
    QTest::newRow("emf without its signature") << almostEmf << QByteArray();
    QByteArray almostWmf = picture_samples::wmf(10, 10).mid(22);
    almostWmf[2] = 8;
    QTest::newRow("wmf header of the wrong size") << almostWmf << QByteArray();
}

void TestPictureFormats::othersNotClaimed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, format);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(QImageReader::imageFormat(&buffer), format);
    // Named like one of ours, it still is refused as a picture.
    const QString path = m_dir->filePath(QStringLiteral("other.pcx"));
    QVERIFY(picture_samples::write(path, bytes));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.read().isNull(), format.isEmpty());
}

void TestPictureFormats::thumbnailAndScaledRead_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"pcx", "wmf", "emf"})
        QTest::newRow(kind) << kind;
}

void TestPictureFormats::thumbnailAndScaledRead()
{
    QFETCH(QString, kind);
    const QString path = m_dir->filePath(QStringLiteral("big.") + kind);
    QVERIFY(picture_samples::write(path, picture_samples::sample(kind, 400, 200)));
    const QImage thumb = thumbnails::thumbnail(path);
    QCOMPARE(thumb.size(), QSize(128, 64));
    QVERIFY(isRed(thumb.pixel(20, 32)));
    QVERIFY(isBlue(thumb.pixel(108, 32)));
    QVERIFY(QFileInfo(thumbnails::cachedPath(path)).isFile());

    QImageReader reader(path);
    reader.setScaledSize(QSize(40, 20));
    const QImage small = reader.read();
    QCOMPARE(small.size(), QSize(40, 20));
    QVERIFY(isRed(small.pixel(5, 10)));
    QVERIFY(isBlue(small.pixel(35, 10)));
}

void TestPictureFormats::realMetafiles_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("redFill");
    QTest::newRow("emf: clipping region and text")
        << "emf" << picture_samples::emfText(400, 200, QStringLiteral("Rex"), false, true) << true;
    QTest::newRow("emf: clipping region and text as glyph indexes")
        << "emf" << picture_samples::emfText(400, 200, QStringLiteral("Rex"), true, true) << true;
    QTest::newRow("wmf: text") << "wmf" << picture_samples::wmfText(400, 200, "Rex") << false;
}

void TestPictureFormats::realMetafiles()
{
    QFETCH(QString, extension);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, redFill);
    const QString path = m_dir->filePath(QStringLiteral("office.") + extension);
    QVERIFY(picture_samples::write(path, bytes));
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(400, 200));
    // The fill under the clipping region is drawn (Qt SVG draws it unclipped).
    if (redFill)
        QVERIFY(isRed(image.pixel(100, 150)));
    QVERIFY2(darkInText(image) > 100, qPrintable(QString::number(darkInText(image))));
    QCOMPARE(darkInText(image.copy(0, 100, 400, 100)), 0);
}

void TestPictureFormats::glyphIndexTextLeavesTheFontsAlone()
{
    // Text that needs fallback fonts, as a pet's name on the screen, before
    // and after the picture is read: the fonts in use stay usable.
    auto drawNames = [] {
        QImage canvas(600, 100, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
        painter.drawText(QRect(0, 0, 600, 50), QString::fromUtf8("\xF0\x9F\x90\xB6 Rex"));
        painter.drawText(QRect(0, 50, 600, 50),
                         QString::fromUtf8("\xE5\xB0\x8F\xE6\x98\x8E \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"));
        painter.end();
        return darkInText(canvas);
    };
    QVERIFY(drawNames() > 0);
    const QString path = m_dir->filePath(QStringLiteral("printed.emf"));
    QVERIFY(picture_samples::write(path, picture_samples::emfText(400, 200, QStringLiteral("Rex"), true, false)));
    QVERIFY(!thumbnails::thumbnail(path).isNull());
    QVERIFY(!QImageReader(path).read().isNull());
    QVERIFY(drawNames() > 0);
}

void TestPictureFormats::hugePicturesRefused_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("one-bit pcx of 32000 x 32000") << "pcx" << picture_samples::hugePcx(32000);
    QTest::newRow("wmf of 30000 x 30000") << "wmf" << picture_samples::hugeWmf(30000);
    QTest::newRow("wmf of 32767 x 32767") << "wmf" << picture_samples::hugeWmf(32767);
}

void TestPictureFormats::hugePicturesRefused()
{
    QFETCH(QString, extension);
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath(QStringLiteral("huge.") + extension);
    QVERIFY(picture_samples::write(path, bytes));
    // Refused on its header: even a decoder that would answer is never asked.
    {
        StandIn answering("answer");
        QVERIFY(QImageReader(path).read().isNull());
    }
    QVERIFY(QImageReader(path).read().isNull());
}

void TestPictureFormats::failingDecoder_data()
{
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<bool>("read");
    // The stand-in itself, answering: it is the one asked.
    QTest::newRow("answers") << QByteArray("answer") << true;
    QTest::newRow("crashes") << QByteArray("crash") << false;
    QTest::newRow("never answers") << QByteArray("sleep") << false;
    QTest::newRow("takes too much memory") << QByteArray("hog") << false;
    QTest::newRow("answers half a picture") << QByteArray("short") << false;
    QTest::newRow("answers another size") << QByteArray("wrong") << false;
}

void TestPictureFormats::failingDecoder()
{
    QFETCH(QByteArray, role);
    QFETCH(bool, read);
#if defined(__SANITIZE_ADDRESS__)
    if (role == "hog")
        QSKIP("the address sanitizer needs more address space than the decoders may have");
#endif
    StandIn standIn(role);
    for (const QString &kind : QStringList{QStringLiteral("pcx"), QStringLiteral("emf")}) {
        const QString path = m_dir->filePath(QStringLiteral("picture.") + kind);
        QVERIFY(picture_samples::write(path, picture_samples::sample(kind, 64, 32)));
        QImageReader reader(path);
        reader.setScaledSize(QSize(32, 16));
        const QImage image = reader.read();
        QCOMPARE(!image.isNull(), read);
        if (read)
            QVERIFY(isRed(image.pixel(31, 15)));
        QCOMPARE(thumbnails::thumbnail(path).isNull(), !read);
    }
}

void TestPictureFormats::fewDecodersAtOnce()
{
    StandIn standIn("count");
    QStringList paths;
    for (int i = 0; i < 8; ++i) {
        paths << m_dir->filePath(QStringLiteral("p%1.pcx").arg(i));
        QVERIFY(picture_samples::write(paths.last(), picture_samples::pcx24(20 + i, 20)));
    }
    for (const QImage &thumb : thumbnails::thumbnails(paths))
        QVERIFY(!thumb.isNull());
    QCOMPARE(standIn.mostAtOnce(), picture_decoder::kMostAtOnce);
}

int main(int argc, char **argv)
{
    const QByteArray role = qgetenv(kRoleVariable);
    if (!role.isEmpty() && argc == 4 && QByteArray(argv[0]).endsWith("-decoder"))
        return standInDecoder(role, argv);
    picture_samples::useBuiltDecoders();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPictureFormats test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_picture_formats.moc"

// Every place that reads a picture file shows the same picture, the right
// way up: a phone's photo in each orientation a camera writes into it, a
// photo larger than a whole decode may take, and a bitmap stored top-down.
// Each kind of file in each place: the reading routine, the gallery's
// thumbnail, the picture window, its import, the pet window, the photo
// album's page, and the web page and rich-text file exported from it.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/main_zorbi.h"
#include "core/picture_files.h"
#include "platform/dialogs.h"
#include "platform/controls/ct_toolbar.h"
#include "platform/controls/vb_image.h"
#include "platform/picture_reader.h"
#include "platform/report/exports.h"
#include "platform/report/page_model.h"
#include "platform/thumbnails.h"
#include "printouts/printout_request.h"
#include "printouts/rpt_picture_album.h"
#include "records/frm_pet_detail.h"
#include "records/frm_picture.h"
#include "records/pet_handler.h"
#include "records/picture_handler.h"
#include "data_rows.h"
#include "picture_samples.h"
#include "printout_support.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

using testsupport::insert;
using testsupport::ProgramFolder;

enum class Place { Routine, Thumbnail, PictureWindow, Import, PetWindow, Album, Html, Rtf };
Q_DECLARE_METATYPE(Place)

namespace {

// A photo too large to decode whole under Qt's allocation limit (48 MP, as
// today's phones take), made once: its JPEG is small, its making is not.
constexpr QSize kLargePhoto(8000, 6000);

QString placeName(Place place)
{
    switch (place) {
    case Place::Routine: return QStringLiteral("routine");
    case Place::Thumbnail: return QStringLiteral("thumbnail");
    case Place::PictureWindow: return QStringLiteral("picture window");
    case Place::Import: return QStringLiteral("import");
    case Place::PetWindow: return QStringLiteral("pet window");
    case Place::Album: return QStringLiteral("album page");
    case Place::Html: return QStringLiteral("web page");
    case Place::Rtf: return QStringLiteral("rich-text file");
    }
    return {};
}

long addPicture(const QString &file)
{
    insert(QStringLiteral("INSERT INTO tbl_pet (pet_name, pet_species_id) SELECT 'Rex', 1 "
                          "WHERE NOT EXISTS (SELECT 1 FROM tbl_pet)"));
    return insert(QStringLiteral("INSERT INTO tbl_picture (picture_pet_id, picture_title, picture_filename, "
                                 "picture_date) SELECT min(pet_id), 'Photo', ?, '2024-05-01' FROM tbl_pet"),
                  {file});
}

// The first picture of a rich-text file, decoded.
QImage firstRtfPicture(const QString &rtf)
{
    const qsizetype start = rtf.indexOf(QStringLiteral("{\\pict\\"));
    if (start < 0)
        return {};
    const qsizetype hex = rtf.indexOf(QLatin1Char('\n'), start) + 1;
    const qsizetype end = rtf.indexOf(QLatin1Char('}'), hex);
    if (hex <= 0 || end < 0)
        return {};
    QString digits = rtf.mid(hex, end - hex);
    digits.remove(QLatin1Char('\n'));
    return QImage::fromData(QByteArray::fromHex(digits.toLatin1()));
}

// The album laid out with the one picture.
std::unique_ptr<printouts::rptPictureAlbum> album(const QString &file)
{
    addPicture(file);
    auto r = std::make_unique<printouts::rptPictureAlbum>(PrintoutRequest());
    if (!r->run())
        return nullptr;
    return r;
}

const report::Item *albumPicture(const report::Document &doc)
{
    if (doc.pageCount() < 1)
        return nullptr;
    for (const report::Item &it : doc.pages[0].items)
        if (it.name == QLatin1String("picPicture"))
            return &it;
    return nullptr;
}

} // namespace

class TestPictureReading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPlaceShowsItUpright_data();
    void everyPlaceShowsItUpright();

private:
    // The picture `source` as `place` shows it; null when it shows none.
    QImage shownAt(Place place, const QString &source);

    QTemporaryDir m_made;
    std::unique_ptr<ProgramFolder> m_pf;
};

void TestPictureReading::initTestCase()
{
    QVERIFY(m_made.isValid());
    for (int orientation = 1; orientation <= 8; ++orientation)
        QVERIFY(picture_samples::write(m_made.filePath(QStringLiteral("oriented-%1.jpg").arg(orientation)),
                                       picture_samples::orientedJpeg(orientation)));
    QVERIFY(
        picture_samples::write(m_made.filePath(QStringLiteral("top-down.bmp")), picture_samples::topDownBmp(127, 64)));
    QVERIFY(picture_samples::writeLargeJpeg(m_made.filePath(QStringLiteral("large.jpg")), kLargePhoto.width(),
                                            kLargePhoto.height()));
}

void TestPictureReading::init()
{
    m_pf = std::make_unique<ProgramFolder>();
    QFile::copy(qEnvironmentVariable("ZORBI_SOURCE_DIR") + QStringLiteral("/data/Default.gif"),
                m_pf->file(QStringLiteral("Default.gif")));
    QCOMPARE(Main(), -1);
    QVERIFY(gMain && gDataDB);
    QDir(thumbnails::cacheRoot()).removeRecursively();
    m_pf->dialogs().clear();
}

void TestPictureReading::cleanup()
{
    testsupport::closeViewers();
    m_pf.reset();
}

QImage TestPictureReading::shownAt(Place place, const QString &source)
{
    // Stored as an import stores it, under a numbered name.
    const QString name = QStringLiteral("ZB_00007.") + QFileInfo(source).suffix();
    const QString stored = gPicturePath + name;
    if (place != Place::Import && !QFile::copy(source, stored))
        return {};
    switch (place) {
    case Place::Routine: return pictures::read(stored, QSize(400, 400));
    case Place::Thumbnail: return thumbnails::thumbnail(stored);
    case Place::PictureWindow: {
        const std::unique_ptr<frm_picture> w = picture_handler::funPictureWindow(gMain, addPicture(name));
        if (!w || w->ImagePicture->Width() <= w->ImagePicture->Height())
            return {};
        return w->ImagePicture->picture().toImage();
    }
    case Place::Import: {
        const std::unique_ptr<frm_picture> w = picture_handler::funPictureWindow(gMain, 0);
        if (!w)
            return {};
        w->show();
        m_pf->dialogs().queue(source);
        // The warning of a large file, answered; nothing else is asked.
        const bool large = QFileInfo(source).size() > picture_files::kLargePicture;
        if (large)
            m_pf->dialogs().queue(int(ui::Yes));
        w->ctToolbar_Toolbar->clickItem(w->toolItems.picture);
        if (m_pf->dialogs().count(ui::ScriptedDialogs::Message) != (large ? 1 : 0) || w->lblPicture->text().isEmpty()
            || w->ImagePicture->Width() <= w->ImagePicture->Height())
            return {};
        return w->ImagePicture->picture().toImage();
    }
    case Place::PetWindow: {
        insert(QStringLiteral("INSERT INTO tbl_pet (pet_name, pet_species_id, pet_picture) VALUES ('Rex', 1, ?)"),
               {name});
        const long pet = long(gDataDB->lastInsertId().toLongLong());
        const std::unique_ptr<frm_pet_detail> w(pet_handler::funPetEditWindow(gMain, pet, 1));
        if (!w || w->ImagePicture->Width() <= w->ImagePicture->Height())
            return {};
        return w->ImagePicture->picture().toImage();
    }
    case Place::Album: {
        const auto r = album(name);
        const report::Item *pic = r ? albumPicture(r->document()) : nullptr;
        if (!pic)
            return {};
        const double scale = 0.1;
        const QImage page = report::renderPage(r->document(), 0, scale);
        return page.copy(QRectF(QRectF(pic->rect).topLeft() * scale, QRectF(pic->rect).size() * scale)
                             .toAlignedRect()
                             .adjusted(1, 1, -1, -1));
    }
    case Place::Html: {
        const auto r = album(name);
        std::vector<QImage> images;
        if (!r)
            return {};
        report::htmlText(r->document(), QStringLiteral("album"), &images);
        return images.empty() ? QImage() : images.front();
    }
    case Place::Rtf: {
        const auto r = album(name);
        return r ? firstRtfPicture(report::rtfText(r->document())) : QImage();
    }
    }
    return {};
}

void TestPictureReading::everyPlaceShowsItUpright_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Place>("place");
    QStringList files;
    for (int orientation = 1; orientation <= 8; ++orientation)
        files << QStringLiteral("oriented-%1.jpg").arg(orientation);
    files << QStringLiteral("top-down.bmp") << QStringLiteral("large.jpg");
    for (const QString &file : files)
        for (Place place : {Place::Routine, Place::Thumbnail, Place::PictureWindow, Place::Import, Place::PetWindow,
                            Place::Album, Place::Html, Place::Rtf})
            QTest::addRow("%s, %s", qPrintable(file), qPrintable(placeName(place))) << file << place;
}

void TestPictureReading::everyPlaceShowsItUpright()
{
    QFETCH(QString, file);
    QFETCH(Place, place);
    const QImage shown = shownAt(place, m_made.filePath(file));
    const QString fault = picture_samples::uprightFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Each place decodes the large photo at the size it shows it.
    QVERIFY2(shown.width() < 4000, qPrintable(QString::number(shown.width())));
}

ZORBI_TEST_MAIN(TestPictureReading)
#include "tst_picture_reading.moc"

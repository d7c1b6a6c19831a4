// Every printout of the catalogue, opened as the user opens it for a fixed
// household, laid out exactly as its reference file under
// tests/printouts/references/ says: each item on each page, its kind, its box
// in twips, its font size and weight, and its text. A change to the report
// engine or to a layout that moves anything shows here as a difference.
//
// After an intended change, write the references afresh and review the diff:
//     tools/update-references build
// (which runs this test with ZORBI_UPDATE_REFERENCES=1). On a difference the
// test writes what it laid out to tests/references-actual/ in the build folder.
//
// The layout depends on the fonts: the test sees only those of the packages
// tools/install-deps installs (Liberation and DejaVu), so that it lays out
// the same on every machine set up that way; letters those fonts lack (the
// household's Japanese and its emoji) print as their missing-glyph box.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/main_zorbi.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "printouts/frm_report.h"
#include "printouts/report_handler.h"
#include "printout_support.h"
#include "data_rows.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

using testsupport::ProgramFolder;

namespace {

// The font folders of the packages tools/install-deps installs.
const QStringList kFontFolders{QStringLiteral("/usr/share/fonts/truetype/liberation2"),
                               QStringLiteral("/usr/share/fonts/truetype/dejavu")};
// The font files of those packages that share their folder with others' fonts:
// the printouts' emoji and symbols (fonts-symbola).
const QStringList kFontFiles{QStringLiteral("/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf")};

// Points fontconfig at those folders alone, with the system's rules for
// naming and substituting (Arial is Liberation Sans) but neither the user's
// nor the machine's own fonts; before the application object exists.
void useOnlyInstalledFonts()
{
    static QTemporaryDir dir;
    QString conf = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                  "<fontconfig>\n");
    for (const QString &folder : kFontFolders)
        conf += QStringLiteral("  <dir>%1</dir>\n").arg(folder);
    // fontconfig reads folders, not files: the files go into one of our own.
    const QString files = dir.filePath(QStringLiteral("fonts"));
    QDir().mkpath(files);
    for (const QString &file : kFontFiles)
        QFile::link(file, files + QLatin1Char('/') + QFileInfo(file).fileName());
    conf += QStringLiteral("  <dir>%1</dir>\n").arg(files);
    conf += QStringLiteral("  <cachedir>%1</cachedir>\n").arg(dir.filePath(QStringLiteral("cache")));
    // The rules fontconfig itself and the two font packages ship.
    for (const char *rule : {"10-hinting-slight",
                             "10-scale-bitmap-fonts",
                             "10-yes-antialias",
                             "11-lcdfilter-default",
                             "20-unhint-small-dejavu-sans",
                             "20-unhint-small-dejavu-sans-mono",
                             "20-unhint-small-dejavu-serif",
                             "30-metric-aliases",
                             "40-nonlatin",
                             "45-generic",
                             "45-latin",
                             "48-spacing",
                             "49-sansserif",
                             "57-dejavu-sans",
                             "57-dejavu-sans-mono",
                             "57-dejavu-serif",
                             "60-generic",
                             "60-latin",
                             "65-nonlatin",
                             "70-no-bitmaps",
                             "90-synthetic"})
        conf += QStringLiteral("  <include ignore_missing=\"yes\">/etc/fonts/conf.d/%1.conf</include>\n")
                    .arg(QLatin1String(rule));
    conf += QStringLiteral("</fontconfig>\n");
    QFile f(dir.filePath(QStringLiteral("fonts.conf")));
    if (f.open(QIODevice::WriteOnly))
        f.write(conf.toUtf8());
    qputenv("FONTCONFIG_FILE", QFile::encodeName(f.fileName()));
}

// The household every printout is laid out for: three pets (one with every
// field filled, some of it long and some of it in other scripts, and one with
// nothing but a name), their contacts, vaccinations, diary, commands, details
// and pictures, one of them drawn here and one whose file is gone. The first
// pet's id, and its picture's.
struct Household {
    long pet = 0;
    long picture = 0;
};

Household makeHousehold()
{
    using testsupport::addRow;
    QImage photo(160, 120, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(250, 220, 120));
    painter.fillRect(photo.rect(), sky);
    painter.setBrush(QColor(120, 70, 30));
    painter.drawEllipse(40, 50, 80, 50);
    painter.end();
    photo.save(gPicturePath + QStringLiteral("rex.png"));

    const long vet = addRow(QStringLiteral("tbl_contact"), {{"contact_name", "Ann Example, DVM"},
                                                            {"contact_address", "12 Long Meadow Lane, Building C"},
                                                            {"contact_city", "Springfield"},
                                                            {"contact_state", "IL"},
                                                            {"contact_zip", "62704"},
                                                            {"contact_ph_1", "(217) 555-0101"},
                                                            {"contact_ph_2", "(217) 555-0199"},
                                                            {"contact_email", "ann@example.com"},
                                                            {"contact_www", "https://vet.example.com"},
                                                            {"contact_notes", "Closed on Sundays."}});
    const long sitter =
        addRow(QStringLiteral("tbl_contact"), {{"contact_name", "Zoë Ångström-Łukasiewicz"},
                                               {"contact_address", "شارع الحديقة ٧"},
                                               {"contact_city", "Zürich"},
                                               {"contact_zip", "8001"},
                                               {"contact_ph_1", "+41 44 555 01 23"},
                                               {"contact_notes", "Spricht Deutsch, English, 日本語 🐾"}});
    addRow(QStringLiteral("tbl_contact"), {{"contact_name", ""}});

    const QString longText = QStringLiteral(
        "Two cups of dry food in the morning and one in the evening, never after eight; fresh water twice a day, "
        "and the blue bowl washed each time. No table scraps whatever he says: onions, grapes and chocolate make "
        "him ill. A biscuit after the evening walk is his and he will remind you.");
    const long rex =
        testsupport::addPet(QStringLiteral("Rex"), {{"pet_nickname", "Rexie"},
                                                    {"pet_color", "Brown & white"},
                                                    {"pet_dob", "2019-03-02"},
                                                    {"pet_weight", "30 kg"},
                                                    {"pet_height_length", "60 cm"},
                                                    {"pet_breed", "Boxer"},
                                                    {"pet_mother", "Lady Penelope of Barkingham-Featherstonehaugh"},
                                                    {"pet_father", ""},
                                                    {"pet_vet_id", qlonglong(vet)},
                                                    {"pet_sitter_id", qlonglong(sitter)},
                                                    {"pet_emergency_contact_id", qlonglong(vet)},
                                                    {"pet_picture", "rex.png"},
                                                    {"pet_feeding", longText},
                                                    {"pet_feeding_rtf", longText},
                                                    {"pet_care", "Brush weekly; nails every month."},
                                                    {"pet_care_rtf", "Brush weekly; nails every month."},
                                                    {"pet_notes", "Élan: مرحبا — 日本語 🐾"},
                                                    {"pet_notes_rtf", "Élan: مرحبا — 日本語 🐾"},
                                                    {"pet_insurance_details", "Policy 42"},
                                                    {"pet_insurance_details_rtf", "Policy 42"}});
    const long emile = testsupport::addPet(QStringLiteral("Émile Ørsted"), {{"pet_nickname", "Mimi"},
                                                                            {"pet_breed", "Chartreux"},
                                                                            {"pet_dob", "2021-12-24"},
                                                                            {"pet_sitter_id", qlonglong(sitter)}});
    testsupport::addPet(QStringLiteral("Max"), {{"pet_dob", ""}});

    addRow(QStringLiteral("tbl_vaccine"), {{"vaccine_pet_id", qlonglong(rex)},
                                           {"vaccine_name", "Rabies"},
                                           {"vaccine_received_date", "2023-06-01"},
                                           {"vaccine_expiration_date", "2026-06-01"},
                                           {"vaccine_vet_id", qlonglong(vet)},
                                           {"vaccine_notes", longText}});
    addRow(QStringLiteral("tbl_vaccine"), {{"vaccine_pet_id", qlonglong(rex)},
                                           {"vaccine_name", "Leptospirose (Ørsted)"},
                                           {"vaccine_received_date", "2024-01-15"}});
    addRow(QStringLiteral("tbl_diary"), {{"diary_pet_id", qlonglong(rex)},
                                         {"diary_date", "2024-04-30"},
                                         {"diary_category", "Vet visit"},
                                         {"diary_text", longText},
                                         {"diary_text_rtf", longText}});
    addRow(QStringLiteral("tbl_diary"), {{"diary_pet_id", qlonglong(rex)},
                                         {"diary_date", "2024-05-10"},
                                         {"diary_category", ""},
                                         {"diary_text", "Café: مرحبا 日本 🐾"},
                                         {"diary_text_rtf", "Café: مرحبا 日本 🐾"}});
    addRow(QStringLiteral("tbl_command"),
           {{"command_pet_id", qlonglong(rex)}, {"command_name", "Sit"}, {"command_value", "Hand raised, palm up"}});
    addRow(QStringLiteral("tbl_command"),
           {{"command_pet_id", qlonglong(rex)}, {"command_name", "Komm her!"}, {"command_value", ""}});
    addRow(QStringLiteral("tbl_property"),
           {{"property_pet_id", qlonglong(rex)}, {"property_name", "Microchip"}, {"property_value", "985 112 003"}});
    addRow(QStringLiteral("tbl_property"),
           {{"property_pet_id", qlonglong(rex)}, {"property_name", "Allergies"}, {"property_value", ""}});

    const long picture = addRow(QStringLiteral("tbl_picture"), {{"picture_pet_id", qlonglong(rex)},
                                                                {"picture_title", "Rex asleep"},
                                                                {"picture_description", longText},
                                                                {"picture_date", "2024-05-01"},
                                                                {"picture_filename", "rex.png"}});
    addRow(QStringLiteral("tbl_picture"),
           {{"picture_pet_id", qlonglong(emile)}, {"picture_title", "Émile 日本 🐾"}, {"picture_filename", "gone.jpg"}});
    return {rex, picture};
}

// The text written on one line: backslash, quote and control characters escaped.
QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\', out += c;
        else if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString box(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString font(const QFont &f)
{
    return QString::number(f.pixelSize()) + (f.bold() ? QStringLiteral("b") : QString())
           + (f.italic() ? QStringLiteral("i") : QString());
}

// The laid-out pages as the reference file holds them, one line an item.
QString listing(const report::Document &doc)
{
    QString out = QStringLiteral("title \"%1\", %2 pages of %3 twips\n")
                      .arg(escaped(doc.title))
                      .arg(doc.pageCount())
                      .arg(QStringLiteral("%1x%2").arg(doc.size.width()).arg(doc.size.height()));
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const report::Item &it : doc.pages[size_t(p)].items) {
            QString line = QStringLiteral("%1 ").arg(p + 1);
            switch (it.kind) {
            case report::Item::Text:
                line += QStringLiteral("text %1 %2 %3%4 \"%5\"")
                            .arg(it.name, box(it.rect), font(it.font),
                                 it.angle ? QStringLiteral(" angle %1").arg(it.angle) : QString(),
                                 escaped(it.textFor(p + 1, doc.pageCount())));
                break;
            case report::Item::Rich:
                line += QStringLiteral("rich %1 %2 from %3 \"%4\"")
                            .arg(it.name, box(it.rect))
                            .arg(it.richTop)
                            .arg(escaped(it.richText()));
                break;
            case report::Item::Image: line += QStringLiteral("picture %1 %2").arg(it.name, box(it.rect)); break;
            case report::Item::Line:
                line += QStringLiteral("line %1 %2,%3 to %4,%5 width %6")
                            .arg(it.name)
                            .arg(it.line.x1())
                            .arg(it.line.y1())
                            .arg(it.line.x2())
                            .arg(it.line.y2())
                            .arg(it.lineWidth);
                break;
            case report::Item::Box:
                line += QStringLiteral("box %1 %2 width %3").arg(it.name, box(it.rect)).arg(it.lineWidth);
                break;
            }
            out += line + u'\n';
        }
    }
    return out;
}

// The first lines where `expected` and `actual` part, diff-like: the line
// before them, and up to six that differ from there, of each.
QString firstDifference(const QString &expected, const QString &actual)
{
    const QStringList e = expected.split(u'\n'), a = actual.split(u'\n');
    qsizetype i = 0;
    while (i < e.size() && i < a.size() && e[i] == a[i])
        ++i;
    qsizetype n = 1;
    while (n < 6 && i + n < e.size() && i + n < a.size() && e[i + n] != a[i + n])
        ++n;
    QString out = QStringLiteral("@@ line %1 @@\n").arg(i + 1);
    if (i > 0)
        out += QStringLiteral(" ") + e[i - 1] + u'\n';
    for (qsizetype k = i; k < qMin(e.size(), i + n); ++k)
        out += QStringLiteral("-") + e[k] + u'\n';
    for (qsizetype k = i; k < qMin(a.size(), i + n); ++k)
        out += QStringLiteral("+") + a[k] + u'\n';
    return out;
}

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool write(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

class TestPrintoutReferences : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void laidOutAsTheReference_data();
    void laidOutAsTheReference();

private:
    std::unique_ptr<ProgramFolder> m_pf;
};

// The fonts the references were laid out with are there, and no others; the
// printouts' Arial is Liberation Sans.
void TestPrintoutReferences::initTestCase()
{
    const QStringList families = QFontDatabase::families();
    QVERIFY2(families.contains(QStringLiteral("Liberation Sans")) && families.contains(QStringLiteral("DejaVu Sans"))
                 && families.contains(QStringLiteral("Symbola")),
             "the fonts of tools/install-deps are missing");
    const QStringList generic{"Monospace", "Sans Serif", "Serif"};
    for (const QString &family : families)
        QVERIFY2(family.startsWith(QLatin1String("Liberation ")) || family.startsWith(QLatin1String("DejaVu "))
                     || family == QLatin1String("Symbola") || generic.contains(family),
                 qPrintable(family));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

void TestPrintoutReferences::init()
{
    m_pf = std::make_unique<ProgramFolder>();
    QCOMPARE(Main(), -1);
    QVERIFY(gMain && gDataDB);
    zbclock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    // The paper is the program printer's, whatever this machine's default is.
    QVERIFY(funProgramPrinter().setPageSize(QPageSize(QPageSize::Letter)));
    funProgramPrinter().setPageOrientation(QPageLayout::Portrait);
}

void TestPrintoutReferences::cleanup()
{
    testsupport::closeViewers();
    m_pf.reset();
}

void TestPrintoutReferences::laidOutAsTheReference_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("record"); // "pet", "picture" or none: all
    for (const report_handler::ReportEntry &e : report_handler::funReportCatalogue()) {
        const QString record = e.ReportID == 11                      ? QStringLiteral("picture")
                               : e.ReportID == 2 || e.ReportID == 12 ? QString()
                                                                     : QStringLiteral("pet");
        const QString file =
            e.Name.toLower().replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-"));
        QTest::newRow(qPrintable(file)) << e.ReportID << record;
        if (e.ReportID == 1 || e.ReportID == 6)
            QTest::newRow(qPrintable(file + QStringLiteral("-all-pets"))) << e.ReportID << QString();
    }
}

void TestPrintoutReferences::laidOutAsTheReference()
{
    QFETCH(int, id);
    QFETCH(QString, record);
    const Household home = makeHousehold();
    QVERIFY(testsupport::openPrintout(id, record == QLatin1String("pet")       ? home.pet
                                          : record == QLatin1String("picture") ? home.picture
                                                                               : 0));
    QCOMPARE(testsupport::openViewers().size(), 1);
    const QString actual = listing(testsupport::openViewers().first()->document());

    const QString name = QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".txt");
    const QString reference =
        QDir(qEnvironmentVariable("ZORBI_SOURCE_DIR")).filePath(QStringLiteral("tests/printouts/references/") + name);
    if (qEnvironmentVariableIntValue("ZORBI_UPDATE_REFERENCES")) {
        QVERIFY2(write(reference, actual), qPrintable(reference));
        return;
    }
    const QString expected = readAll(reference);
    if (expected != actual) {
        const QString written =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("references-actual/") + name);
        write(written, actual);
        QFAIL(qPrintable(QStringLiteral("laid out otherwise than %1 (what it laid out: %2; an intended change: "
                                        "tools/update-references)\n%3")
                             .arg(reference, written, firstDifference(expected, actual))));
    }
}

ZORBI_TEST_MAIN_PREPARED(TestPrintoutReferences, useOnlyInstalledFonts())
#include "tst_printout_references.moc"

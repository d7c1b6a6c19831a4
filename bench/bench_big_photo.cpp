// A phone's photo of 48 and of 200 megapixels (8000 x 6000, 16320 x 12240)
// imported into a new picture's window and shown there, then printed in the
// photo album to PDF, each in a fresh process of its own so that its peak
// memory is the photo's and not an earlier run's.

#include "apps/routines.h"
#include "household.h"
#include "picture_samples.h"

#include "core/database.h"
#include "core/frm_controls.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/system.h"
#include "platform/controls/ct_toolbar.h"
#include "platform/controls/vb_image.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/report/page_model.h"
#include "printouts/report_handler.h"
#include "printouts/rpt_picture_album.h"
#include "records/frm_picture.h"
#include "records/picture_handler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <cstdio>

#include <sys/resource.h>

namespace {

const char *const kChildVariable = "ZORBI_BENCH_PHOTO_CHILD";

// The peak resident memory of this process so far, in KB.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QSize photoSize(int megapixels) { return megapixels >= 200 ? QSize(16320, 12240) : QSize(8000, 6000); }

QString photoPath(int megapixels) { return bench::benchRoot() + QStringLiteral("/photo-%1mp.jpg").arg(megapixels); }

void BM_BigPhotoFreshProcess(benchmark::State &state)
{
    const int megapixels = int(state.range(0));
    const QString photo = photoPath(megapixels);
    if (!QFileInfo(photo).isFile()
        && !picture_samples::writeLargeJpeg(photo, photoSize(megapixels).width(), photoSize(megapixels).height())) {
        state.SkipWithError("the photo could not be written");
        return;
    }
    for (auto _ : state) {
        const QList<QByteArray> fields =
            bench::childFields(state, kChildVariable, bench::benchRoot() + QLatin1Char(';') + photo, 5);
        if (fields.isEmpty())
            return;
        state.SetIterationTime(fields[1].toDouble());
        state.counters["peak MB before"] = fields[0].toDouble() / 1024.0;
        state.counters["peak MB shown"] = fields[2].toDouble() / 1024.0;
        state.counters["album PDF s"] = fields[3].toDouble();
        state.counters["peak MB printed"] = fields[4].toDouble() / 1024.0;
    }
    state.counters["photo MB"] = double(QFileInfo(photo).size()) / (1024.0 * 1024.0);
}

// The child: "peakKB importSeconds peakKB albumSeconds peakKB".
int runChild(const QString &spec)
{
    const QStringList parts = spec.split(QLatin1Char(';'));
    if (parts.size() != 2)
        return 1;
    const QString root = parts[0], photo = parts[1];
    bench::useBenchRoot(root);
    bench::useBenchFolder(bench::Realistic);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
    gWorkspace = std::make_unique<db::Workspace>();
    if (!funOpen_SystemDB(nullptr, funGetDBNameSystem()) || !funOpen_DataDB(nullptr, funGetDBNameData()))
        return 1;
    gPicturePath = funGetPicturesFolder() + QLatin1Char('/');
    report_handler::funReportInitialize();
    gControls = new frm_controls;
    gMain = new frm_main;
    gMain->show();
    QCoreApplication::processEvents();
    const long before = peakKb();

    // The import as the user makes it: the file chosen, the large file's
    // warning answered, the picture shown in the window.
    ui::ScriptedDialogs dialogs;
    ui::setDialogs(&dialogs);
    dialogs.queue(photo);
    dialogs.queue(int(ui::Yes));
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<frm_picture> w = picture_handler::funPictureWindow(gMain, 0);
    w->show();
    w->ctToolbar_Toolbar->clickItem(w->toolItems.picture);
    w->grab();
    QCoreApplication::processEvents();
    const double importSeconds = double(timer.nsecsElapsed()) / 1e9;
    const long shown = peakKb();
    const QString stored = w->lblPicture->text();
    if (stored.isEmpty() || !w->ImagePicture->hasPicture())
        return 1;

    // The album with it, written to PDF.
    gDataDB->execute(QStringLiteral("INSERT INTO tbl_picture (picture_pet_id, picture_title, picture_filename, "
                                    "picture_date) SELECT min(pet_id), 'Big', ?, '1999-01-01' FROM tbl_pet"),
                     {stored});
    timer.restart();
    printouts::rptPictureAlbum album{PrintoutRequest()};
    if (!album.run() || !report::exportPdf(album.document(), root + QStringLiteral("/album.pdf")))
        return 1;
    const double albumSeconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%ld %f %ld %f %ld\n", before, importSeconds, shown, albumSeconds, peakKb());
    std::fflush(stdout);
    // The process ends here: nothing of it is measured any more.
    std::_Exit(0);
}

} // namespace

BENCHMARK(BM_BigPhotoFreshProcess)
    ->ArgNames({"megapixels"})
    ->Arg(48)
    ->Arg(200)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installProgramRoutines();
    if (!qEnvironmentVariableIsEmpty(kChildVariable))
        return runChild(qEnvironmentVariable(kChildVariable));
    return bench::runBenchmarks(argc, argv, bench::Realistic);
}

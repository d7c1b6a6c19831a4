// The whole backup of the large and the huge household's data file (the
// reminder program not running, no dialog asked) against the engine's bare
// compaction of the same file, which is the least any backup must cost. Each
// backup follows a bare compaction (untimed), and their ratio is the counter
// vs_bare: the two side by side, whatever the machine does meanwhile.

#include "household.h"

#include "core/backup.h"
#include "core/database.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

QString target(int size) { return bench::benchFolder(bench::benchRoot(), size) + QStringLiteral("/Backup.dat"); }
QString bareTarget(int size) { return bench::benchFolder(bench::benchRoot(), size) + QStringLiteral("/Bare.dat"); }

// The engine's bare compaction of the open data file into `path`: its time in
// seconds, or a negative number.
double bareCompaction(const QString &path)
{
    QFile::remove(path);
    QElapsedTimer timer;
    timer.start();
    const bool ok = gDataDB->compactTo(path);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    QFile::remove(path);
    return ok ? seconds : -1;
}

void BM_WholeBackup(benchmark::State &state)
{
    const int size = int(state.range(0));
    bench::useBenchFolder(size);
    ui::ScriptedDialogs boxes; // the result message is recorded, not shown
    ui::ScopedDialogs scope(&boxes);
    gWorkspace = std::make_unique<db::Workspace>();
    gSystemDBPath = funGetDBNameSystem();
    if (!funOpen_SystemDB(nullptr, gSystemDBPath) || !funOpen_DataDB(nullptr, funGetDBNameData())) {
        state.SkipWithError("open failed");
        return;
    }
    QFile::remove(target(size));
    double total = 0, bareTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double bare = bareCompaction(bareTarget(size));
        state.ResumeTiming();
        if (bare < 0) {
            state.SkipWithError(qPrintable(gDataDB->lastError().description));
            break;
        }
        QElapsedTimer timer;
        timer.start();
        if (!backup::funBackupTo(nullptr, target(size))) {
            state.SkipWithError(qPrintable(boxes.last(ui::ScriptedDialogs::Message)->text));
            break;
        }
        total += double(timer.nsecsElapsed()) / 1e9;
        bareTotal += bare;
        boxes.clear();
    }
    if (bareTotal > 0)
        state.counters["vs_bare"] = total / bareTotal;
    state.counters["MB"] = double(QFileInfo(target(size)).size()) / (1024 * 1024);
    subCloseDataDB();
    subCloseSystemDB();
    QFile::remove(target(size));
}

void BM_BareVacuumInto(benchmark::State &state)
{
    const int size = int(state.range(0));
    bench::useBenchFolder(size);
    db::DbError err;
    auto source = db::Workspace().openDatabase(funGetDBNameData(), false, false, funDBConnect(), &err);
    if (!source) {
        state.SkipWithError(qPrintable(err.description));
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target(size));
        state.ResumeTiming();
        if (!source->compactTo(target(size))) {
            state.SkipWithError(qPrintable(source->lastError().description));
            break;
        }
    }
    source->close();
    QFile::remove(target(size));
}

} // namespace

BENCHMARK(BM_BareVacuumInto)
    ->ArgName("size")
    ->Arg(bench::Large)
    ->Arg(bench::Huge)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_WholeBackup)
    ->ArgName("size")
    ->Arg(bench::Large)
    ->Arg(bench::Huge)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

int main(int argc, char **argv)
{
    QApplication app(argc, argv); // the backup closes windows, so it needs the widgets
    return bench::runBenchmarks(argc, argv, bench::Huge);
}

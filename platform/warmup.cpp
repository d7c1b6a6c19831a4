#include "platform/warmup.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QThreadPool>

#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <future>
#include <memory>
#include <thread>

namespace warmup {

namespace {
std::thread &configReader()
{
    static std::thread t;
    return t;
}

std::thread &loader()
{
    static std::thread t;
    return t;
}

// Ready once the font configuration is read. Only the main thread ever joins
// the threads; the loader waits on this instead.
std::shared_future<void> &configRead()
{
    static std::shared_future<void> f;
    return f;
}

void joinAll()
{
    if (loader().joinable())
        loader().join();
    if (configReader().joinable())
        configReader().join();
}

void atExit()
{
    // A run that ends before its first window (a second copy, a file that
    // cannot be opened) still waits for the threads rather than leaving them
    // running into the end of the process.
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(joinAll);
    }
}

} // namespace

void beforeApplication()
{
    if (configReader().joinable())
        return;
    // FcInit builds the library's one configuration; a second caller (Qt, if it
    // came first) builds its own and keeps whichever was installed first, so a
    // race costs time but never correctness.
    std::promise<void> read;
    configRead() = read.get_future().share();
    configReader() = std::thread([read = std::move(read)]() mutable {
        FcInit();
        read.set_value();
    });
    atExit();
}

void afterApplication()
{
    if (loader().joinable())
        return;
    loader() = std::thread([configWasRead = configRead()] {
        // In the order start-up needs them. The driver of our files, with the
        // SQLite library under it: the connection is made and dropped in this
        // thread, never opened.
        const QString name = QStringLiteral("zorbi-warm-up");
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QSqlDatabase::removeDatabase(name);
        // A reader that has to guess a picture's kind asks every picture
        // plugin, and so loads them all: the menu bar's first icon does.
        QByteArray unknown("warm-up");
        QBuffer device(&unknown);
        device.open(QIODevice::ReadOnly);
        QImageReader(&device).format();
        // The painter shares out its larger jobs among the threads of the
        // common pool, and its first job waits while the pool starts them:
        // start them all now. Each holds its thread until all have begun (or
        // a moment has passed), so that none of them serves twice.
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        auto begun = std::make_shared<QSemaphore>(0);
        for (int i = 0; i < threads; ++i)
            pool->start([begun, threads] {
                begun->release();
                if (begun->tryAcquire(threads, 100))
                    begun->release(threads);
            });
        // Qt's own list of fonts, which the first caption measured would build.
        if (configWasRead.valid())
            configWasRead.wait();
        QFontDatabase::families();
    });
    atExit();
}

void finish() { joinAll(); }

} // namespace warmup

#include "platform/imageformats/decoder_process.h"

#include "platform/imageformats/decoder_protocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSemaphore>
#include <QtEndian>

#include <cstring>

#include <sys/resource.h>

namespace picture_decoder {

namespace {

// Set in the decoder between its start and its program: a crash writes no
// core file, and the memory and processor time it may use are bounded.
void limitChild()
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlim_t seconds = rlim_t(kMostMilliseconds / 1000 + 1);
    const rlimit cpu{seconds, seconds};
    setrlimit(RLIMIT_CPU, &cpu);
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves far more address space than any limit
    // allows; under it the time limit alone holds.
    const rlimit memory{rlim_t(kMostAddressSpace), rlim_t(kMostAddressSpace)};
    setrlimit(RLIMIT_AS, &memory);
#endif
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // One thread, one heap arena: their reservations would count against the
    // memory limit without being used.
    env.insert(QStringLiteral("OMP_NUM_THREADS"), QStringLiteral("1"));
    env.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
    return env;
}

QSemaphore &runningDecoders()
{
    static QSemaphore running(kMostAtOnce);
    return running;
}

QImage imageOfReply(const QByteArray &reply, QSize size)
{
    if (reply.size() < kReplyHeaderBytes || qFromLittleEndian<quint32>(reply.constData()) != kReplyMagic)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(reply.constData() + 4);
    const quint32 height = qFromLittleEndian<quint32>(reply.constData() + 8);
    if (width == 0 || height == 0 || width > quint32(kMostSide) || height > quint32(kMostSide)
        || qint64(width) * height > kMostPixels)
        return {};
    if (!size.isEmpty() && QSize(int(width), int(height)) != size)
        return {};
    const qint64 row = qint64(width) * 4;
    if (reply.size() != kReplyHeaderBytes + row * height)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    for (int y = 0; y < int(height); ++y)
        std::memcpy(image.scanLine(y), reply.constData() + kReplyHeaderBytes + row * y, size_t(row));
    return image;
}

} // namespace

QString decoderFolder()
{
    const QString named = qEnvironmentVariable(kFolderVariable);
    if (!named.isEmpty())
        return QDir::cleanPath(named);
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

QImage decode(const QByteArray &kind, const QByteArray &data, QSize size)
{
    if (data.isEmpty() || data.size() > kMostFileBytes || size.width() > kMostSide || size.height() > kMostSide
        || qint64(size.width()) * size.height() > kMostPixels)
        return {};
    const QString program =
        decoderFolder() + QLatin1Char('/') + QLatin1String(kind == "emf" ? kEmfDecoder : kMagickDecoder);
    if (!QFileInfo(program).isExecutable())
        return {};

    QSemaphoreReleaser slot;
    runningDecoders().acquire();
    slot = QSemaphoreReleaser(runningDecoders());

    QProcess decoder;
    decoder.setProgram(program);
    decoder.setArguments(
        {QString::fromLatin1(kind), QString::number(qMax(0, size.width())), QString::number(qMax(0, size.height()))});
    decoder.setProcessEnvironment(childEnvironment());
    decoder.setChildProcessModifier(limitChild);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' reports on the decoder are the point of such a build.
    decoder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#else
    // What a library says about a bad file is of no use to the user.
    decoder.setStandardErrorFile(QProcess::nullDevice());
#endif
    decoder.start(QIODevice::ReadWrite);
    const QDeadlineTimer deadline(kMostMilliseconds);
    if (!decoder.waitForStarted(int(deadline.remainingTime())))
        return {};
    decoder.write(data);
    decoder.closeWriteChannel();
    // Waiting for the end reads the answer as it comes, so a decoder never
    // blocks on a full pipe.
    if (!decoder.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
        decoder.kill();
        decoder.waitForFinished(kMostMilliseconds);
        return {};
    }
    if (decoder.exitStatus() != QProcess::NormalExit || decoder.exitCode() != 0)
        return {};
    return imageOfReply(decoder.readAllStandardOutput(), size);
}

} // namespace picture_decoder

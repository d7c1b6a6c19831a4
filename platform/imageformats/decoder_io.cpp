#include "platform/imageformats/decoder_io.h"

#include "platform/imageformats/decoder_protocol.h"

#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace picture_decoder {

namespace {
// The answer's own copy of the standard output.
FILE *g_answer = nullptr;
} // namespace

bool readRequest(int argc, char **argv, Request *request)
{
    // The libraries print their complaints on the standard output (libwmf
    // does): they go to the standard error, and the answer alone to the output.
    const int answerFd = ::dup(STDOUT_FILENO);
    if (answerFd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return false;
    g_answer = ::fdopen(answerFd, "wb");
    if (!g_answer)
        return false;
    if (argc != 4)
        return false;
    request->kind = QByteArray(argv[1]);
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (width < 0 || height < 0 || width > kMostSide || height > kMostSide || qint64(width) * height > kMostPixels)
        return false;
    request->size = QSize(width, height);
    QByteArray &data = request->data;
    char chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, stdin);
        if (got == 0)
            break;
        if (data.size() + qint64(got) > kMostFileBytes)
            return false;
        data.append(chunk, qsizetype(got));
    }
    return !std::ferror(stdin) && !data.isEmpty();
}

QByteArray ownFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QByteArray(".") : QByteArray::fromStdString(self.parent_path().string());
}

int answer(QImage image, QSize size)
{
    if (image.isNull())
        return EXIT_FAILURE;
    if (!size.isEmpty() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return EXIT_FAILURE;
    char header[kReplyHeaderBytes];
    qToLittleEndian<quint32>(kReplyMagic, header);
    qToLittleEndian<quint32>(quint32(image.width()), header + 4);
    qToLittleEndian<quint32>(quint32(image.height()), header + 8);
    if (!g_answer || std::fwrite(header, 1, sizeof header, g_answer) != sizeof header)
        return EXIT_FAILURE;
    const size_t row = size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        if (std::fwrite(image.constScanLine(y), 1, row, g_answer) != row)
            return EXIT_FAILURE;
    return std::fflush(g_answer) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace picture_decoder

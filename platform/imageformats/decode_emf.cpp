// The decoder of enhanced metafiles: libemf2svg turns the records into SVG,
// which Qt SVG draws at the size asked for (see decoder_protocol.h).

#include "platform/imageformats/decoder_io.h"
#include "platform/imageformats/decoder_protocol.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

#include <emf2svg.h>

namespace {

// The enhanced metafile as SVG text; empty when the library cannot convert it.
QByteArray emfToSvg(QByteArray data)
{
    generatorOptions options{};
    // No prefix: with one the library closes some elements without it
    // (<svg:clipPath> ... </clipPath>), and the document is not XML.
    options.nameSpace = nullptr;
    options.emfplus = true;
    options.svgDelimiter = true;
    char *svg = nullptr;
    size_t svgLength = 0;
    const int ok = emf2svg(data.data(), size_t(data.size()), &svg, &svgLength, &options);
    QByteArray text;
    if (ok && svg)
        text = QByteArray(svg, qsizetype(svgLength));
    std::free(svg);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    picture_decoder::Request request;
    if (!picture_decoder::readRequest(argc, argv, &request) || request.kind != "emf" || request.size.isEmpty())
        return EXIT_FAILURE;
    // The library shuts the font library down when it has looked up the
    // characters of text written as glyph indexes; it runs before Qt has
    // opened any font, which then starts it afresh.
    const QByteArray svg = emfToSvg(request.data);
    if (svg.isEmpty())
        return EXIT_FAILURE;
    // Drawing text needs the font database, which needs an application; no
    // window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return EXIT_FAILURE;
    QImage out(request.size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return EXIT_FAILURE;
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, request.size.width(), request.size.height()));
    painter.end();
    return picture_decoder::answer(out, request.size);
}

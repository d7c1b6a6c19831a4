// zorbi_render_icons <icon theme folder> <sizes, comma-separated> <drawing.svg>...
//
// Renders each program's drawing into the icon theme's sizes, as the desktop's
// icon theme lays them out: <size>x<size>/apps/<name>.png for every size a menu,
// a panel or a task switcher asks for, and the drawing itself as
// scalable/apps/<name>.svg. The programs take their window icons from the same
// files, so the two never differ.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool render(const QString &svg, const QString &themeFolder, const QList<int> &sizes)
{
    QSvgRenderer drawing(svg);
    if (!drawing.isValid()) {
        std::fprintf(stderr, "zorbi_render_icons: %s is not a valid drawing\n", qPrintable(svg));
        return false;
    }
    const QString name = QFileInfo(svg).completeBaseName();
    const QDir theme(themeFolder);
    for (const int side : sizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        const QString png = theme.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!theme.mkpath(folder) || !image.save(png, "PNG")) {
            std::fprintf(stderr, "zorbi_render_icons: cannot write %s\n", qPrintable(png));
            return false;
        }
    }
    const QString scalable = theme.filePath(QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg"));
    QFile::remove(scalable);
    if (!theme.mkpath(QStringLiteral("scalable/apps")) || !QFile::copy(svg, scalable)) {
        std::fprintf(stderr, "zorbi_render_icons: cannot write %s\n", qPrintable(scalable));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QList<int> sizes;
    bool sizesRead = true;
    for (const QString &size : args.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        sizes << size.toInt(&ok);
        sizesRead = sizesRead && ok && sizes.last() > 0;
    }
    if (args.size() < 4 || sizes.isEmpty() || !sizesRead) {
        std::fprintf(stderr,
                     "usage: zorbi_render_icons <icon theme folder> <sizes, comma-separated> <drawing.svg>...\n");
        return 2;
    }
    for (qsizetype i = 3; i < args.size(); ++i)
        if (!render(args.at(i), args.at(1), sizes))
            return 1;
    return 0;
}

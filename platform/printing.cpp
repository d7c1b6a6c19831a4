#include "platform/printing.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

QString PrintSystem::fault(const QPrinter &printer) const
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {};
    const QString name = printer.printerName();
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (name.isEmpty() || info.isNull())
        return QStringLiteral("The printer \"%1\" is not available.").arg(name);
    // A stopped printer still takes jobs and holds them until it goes on.
    return {};
}

namespace {
PrintSystem *&installedPrintSystem()
{
    static PrintSystem *system = nullptr;
    return system;
}
} // namespace

PrintSystem &printSystem()
{
    static PrintSystem own;
    PrintSystem *installed = installedPrintSystem();
    return installed ? *installed : own;
}

void setPrintSystem(PrintSystem *system) { installedPrintSystem() = system; }

bool beginPrinting(QPainter &painter, QPagedPaintDevice *device, QString *error)
{
    if (!device)
        return false;
    auto *printer = dynamic_cast<QPrinter *>(device);
    if (printer) {
        if (const QString fault = printSystem().fault(*printer); !fault.isEmpty()) {
            if (error)
                *error = fault;
            return false;
        }
    }
    if (painter.begin(device))
        return true;
    if (printer && printer->printerState() == QPrinter::Active && !printer->paintingActive()) {
        // Ending the engine that never started closes what it opened and
        // leaves the printer idle, ready for other settings.
        if (QPaintEngine *engine = printer->paintEngine())
            engine->end();
    }
    return false;
}

bool funPrintFormImage(QWidget *form, QPrinter &printer)
{
    if (!form)
        return false;
    const QPixmap image = form->grab();
    QPainter p;
    if (image.isNull() || !beginPrinting(p, &printer))
        return false;
    // Screen pixels to printer dots, so the window prints at its own size.
    const qreal screenDpi = form->logicalDpiX() > 0 ? form->logicalDpiX() : 96;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    qreal scale = printer.resolution() / screenDpi;
    const QSizeF wanted = QSizeF(image.size()) * scale;
    if (wanted.width() > page.width() || wanted.height() > page.height())
        scale *= qMin(page.width() / wanted.width(), page.height() / wanted.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(QPointF(0, 0), QSizeF(image.size()) * scale), image, QRectF(image.rect()));
    return p.end();
}

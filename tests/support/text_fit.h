#pragma once
// Whether a laid-out text fits its box as the page draws it: wrapped within
// the box's width (a turned box turned back first), no wider and no taller.

#include "platform/report/page_model.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

namespace testsupport {

// "" when `text` fits the box of `it`; else what it needs, for the failure.
inline QString textOverflow(const report::Item &it, const QString &text)
{
    const QSizeF box = it.angle % 1800 ? QSizeF(it.rect.size().transposed()) : QSizeF(it.rect.size());
    const int flags =
        (it.alignment & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | (it.wordWrap ? Qt::TextWordWrap : 0);
    const QRectF need = QFontMetricsF(it.font).boundingRect(QRectF(0, 0, box.width(), 1e7), flags, text);
    if (need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5)
        return {};
    return QStringLiteral("%1 \"%2\" needs %3 x %4 in %5 x %6")
        .arg(it.name, text)
        .arg(need.width())
        .arg(need.height())
        .arg(box.width())
        .arg(box.height());
}
inline QString textOverflow(const report::Item &it) { return textOverflow(it, it.text); }

} // namespace testsupport

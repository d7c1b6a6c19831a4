#pragma once
// What the printout tests share: the laid-out texts and items by control
// name, and the viewer windows (and, through data_rows.h, rows of the data file).

#include "data_rows.h"
#include "platform/report/page_model.h"
#include "printouts/printout_request.h"
#include "test_support.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

class frm_report;

namespace testsupport {

// The texts of the items named in `names`, in page and item order, on every
// page or on page `page` (0-based); a rich-text slice gives its lines.
QStringList textsOf(const report::Document &doc, const QStringList &names, int page = -1);

// The first item named `name` (and, when given, printing `text`); nullptr
// when there is none.
const report::Item *item(const report::Document &doc, const QString &name, const QString &text = {});

// Opens printout `id` for record `recordID` through the handler, as a user
// would, its option window answered: the sitter's without a trip, the
// greeting card's with "Happy Birthday", the publish options with the diary
// cleared. The class of the option window shown goes to `asked`.
bool openPrintout(int id, long recordID, QString *asked = nullptr);

// The printout viewers open now, and every one of them deleted.
QList<frm_report *> openViewers();
void closeViewers();

// The ground of a printout test: init() calls startProgram (the program
// started on a fresh folder, "now" fixed at 17 May 2024 10:00, a blank
// request) and cleanup() calls stopProgram (no viewer left, the clock free).
class PrintoutTest : public QObject {
protected:
    void startProgram();
    void stopProgram();

    std::unique_ptr<ProgramFolder> m_pf;
    PrintoutRequest m_request;
};

} // namespace testsupport

#include "printout_support.h"

#include "core/codes.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "core/main_zorbi.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "printouts/frm_greeting.h"
#include "printouts/frm_publish.h"
#include "printouts/frm_report.h"
#include "printouts/frm_trip.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace testsupport {

QStringList textsOf(const report::Document &doc, const QStringList &names, int page)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (page >= 0 && p != page)
            continue;
        for (const report::Item &it : doc.pages[size_t(p)].items)
            if (names.contains(it.name))
                out << (it.kind == report::Item::Rich ? it.richText() : it.textFor(p + 1, doc.pageCount()));
    }
    return out;
}

const report::Item *item(const report::Document &doc, const QString &name, const QString &text)
{
    for (const report::Page &page : doc.pages)
        for (const report::Item &it : page.items)
            if (it.name == name && (text.isEmpty() || it.text == text))
                return &it;
    return nullptr;
}

bool openPrintout(int id, long recordID, QString *asked)
{
    QPointer<QTimer> t = whenModalShown(
        [](QWidget *w) {
            return qobject_cast<frm_trip *>(w) || qobject_cast<frm_greeting *>(w) || qobject_cast<frm_publish *>(w);
        },
        [asked](QWidget *w) {
            if (asked)
                *asked = QString::fromLatin1(w->metaObject()->className());
            if (auto *trip = qobject_cast<frm_trip *>(w)) {
                trip->cmdReport_Click(0);
            } else if (auto *card = qobject_cast<frm_greeting *>(w)) {
                card->txtGreeting0->setText(QStringLiteral("Happy Birthday"));
                card->cmdGreeting_Click(0);
            } else if (auto *page = qobject_cast<frm_publish *>(w)) {
                page->chkExportOptions[1]->setChecked(false);
                page->cmdPublish_Click(1);
            }
        });
    const bool opened = funReportHandler(gMain, ActionOpenReport, id, recordID, false);
    delete t;
    return opened;
}

QList<frm_report *> openViewers()
{
    QList<frm_report *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frm_report *>(w))
            out << v;
    return out;
}

void closeViewers()
{
    // Held by guarded pointers: a viewer may take another with it.
    QList<QPointer<frm_report>> viewers;
    for (frm_report *v : openViewers())
        viewers << v;
    for (const QPointer<frm_report> &v : viewers)
        delete v.data();
}

void PrintoutTest::startProgram()
{
    m_pf = std::make_unique<ProgramFolder>();
    QCOMPARE(Main(), -1);
    QVERIFY(gDataDB);
    zbclock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    m_request = PrintoutRequest();
}

void PrintoutTest::stopProgram()
{
    closeViewers();
    m_pf.reset();
    zbclock::reset();
}

} // namespace testsupport

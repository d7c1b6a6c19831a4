#include "printouts/report_handler.h"

#include "core/codes.h"
#include "core/frm_controls.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/main_zorbi.h"
#include "platform/controls/ct_toolbar.h"
#include "platform/controls/vb_image_list.h"
#include "platform/controls/vb_list_view.h"
#include "platform/dialogs.h"
#include "platform/hourglass.h"
#include "printouts/frm_greeting.h"
#include "printouts/frm_publish.h"
#include "printouts/frm_report.h"
#include "printouts/frm_trip.h"
#include "printouts/rpt_address_book.h"
#include "printouts/rpt_diary.h"
#include "printouts/rpt_greeting_card.h"
#include "printouts/rpt_health_statement.h"
#include "printouts/rpt_pet_details.h"
#include "printouts/rpt_pet_missing.h"
#include "printouts/rpt_pet_poster.h"
#include "printouts/rpt_pet_show_and_tell.h"
#include "printouts/rpt_pet_sitter.h"
#include "printouts/rpt_picture_album.h"
#include "printouts/rpt_picture_poster.h"
#include "printouts/rpt_refrigerator.h"

#include <QPrinter>
#include <optional>

namespace report_handler {

bool funReportHandler(QWidget *form, int action, long reportID, long recordID, bool modal)
{
    switch (action) {
    case ActionInitialize: return funReportInitialize();
    case ActionOpenReport: return funReportOpen(form, reportID, recordID, modal);
    case ActionShow: return funReportShow(form);
    default: return false;
    }
}

namespace {

template <class Designer> std::unique_ptr<report::Report> make(const PrintoutRequest &request)
{
    return std::make_unique<Designer>(request);
}

ReportEntry entry(ReportID reportID, long kind, const char *name, const char *description, long smallImage,
                  long largeImage, std::unique_ptr<report::Report> (*makeDesigner)(const PrintoutRequest &),
                  PrintoutOptions options = PrintoutOptions::None)
{
    ReportEntry e;
    e.ReportID = reportID;
    e.Kind = kind;
    e.Name = QString::fromUtf8(name);
    e.Description = QString::fromUtf8(description);
    e.SmallImage = smallImage;
    e.LargeImage = largeImage;
    e.makeDesigner = makeDesigner;
    e.options = options;
    return e;
}

} // namespace

const std::vector<ReportEntry> &funReportCatalogue()
{
    using namespace printouts;
    static const std::vector<ReportEntry> catalogue{
        entry(ReportPetSitter, 3, "Pet Sitter Instructions", "Instructions for your pet sitter or kennel", 1, 2,
              make<rptPetSitter>, PrintoutOptions::Trip),
        entry(ReportAddressBook, 2, "Address Book Listing", "Listing of all people in the address book", 15, 16,
              make<rptAddressBook>),
        entry(ReportRefrigerator, 1, "Refrigerator Page",
              "Refrigerator Posting, for when family or friends are visiting", 9, 10, make<rptPetRefrigerator>),
        entry(ReportPetPoster, 1, "Pet Poster", "Poster of your pet", 3, 4, make<rptPetPoster>),
        entry(ReportShowAndTell, 1, "Show & Tell Paper", "Create a Show & Tell printout for school", 7, 8,
              make<rptPetShowAndTell>),
        entry(ReportPetDetails, 1, "Pet Details", "Pet Details report", 13, 14, make<rptPetDetails>),
        entry(ReportGreetingCard, 1, "Greeting Card", "Create greeting cards for the birthdays or holidays", 11, 12,
              make<rptPetGreetingCard>, PrintoutOptions::Greeting),
        entry(ReportMissingPet, 1, "Missing Pet Poster", "Missing Pet Poster if a pet gets lost", 19, 20,
              make<rptPetMissing>),
        entry(ReportPublish, 3, "Publish Zorbi", "Create web page of your pet to put on your web site", 5, 6,
              make<rptPetDetails>, PrintoutOptions::Publish),
        entry(ReportDiary, 1, "Print Pet Diary", "Print or view a list of a pet's diary entries", 17, 18,
              make<rptDiary>),
        entry(ReportPicturePrint, 0, "Picture Print", "Print picture", 21, 22, make<rptPicturePoster>),
        entry(ReportPhotoAlbum, 2, "Photo Album", "Print photo gallery/album (4 pictures/page)", 21, 22,
              make<rptPictureAlbum>),
        entry(ReportHealthStatement, 3, "Health Statement", "Print Pet Health Statement(s)", 23, 24,
              make<rptHealthStatement>),
    };
    return catalogue;
}

const ReportEntry *funReportEntry(long reportID)
{
    for (const ReportEntry &e : funReportCatalogue())
        if (e.ReportID == reportID)
            return &e;
    return nullptr;
}

std::unique_ptr<report::Report> funNewDesigner(const PrintoutRequest &request)
{
    const ReportEntry *e = funReportEntry(request.reportID);
    return e && e->makeDesigner ? e->makeDesigner(request) : nullptr;
}

bool funReportOpen(QWidget *form, long reportID, long recordID, bool modal)
{
    const ReportEntry *entry = funReportEntry(reportID);
    if (!entry) {
        ui::dialogs().msgBox(
            form, QStringLiteral("Invalid report specified(") + QString::number(reportID) + QStringLiteral(")."),
            ui::Critical, funGetAppTitle());
        return false;
    }
    PrintoutRequest request;
    request.reportID = reportID;
    request.reportName = entry->Name;
    request.petID = recordID;
    // A cancelled option window opens nothing.
    switch (entry->options) {
    case PrintoutOptions::None: break;
    case PrintoutOptions::Trip:
        if (!funReportTripOptions(form, request))
            return false;
        break;
    case PrintoutOptions::Greeting:
        if (!funReportGreetingOptions(form, request))
            return false;
        break;
    case PrintoutOptions::Publish:
        if (!funReportPublishOptions(form, request))
            return false;
        break;
    }
    std::unique_ptr<report::Report> designer = funNewDesigner(request);
    if (!designer)
        return false;

    Hourglass wait;
    QPrinter &programPrinter = funProgramPrinter();
    designer->pageSetup.setPaper(programPrinter.pageLayout());
    // Laid out once, before any window: an empty printout (its layout said
    // so) never shows a viewer.
    if (!designer->run())
        return true;
    auto *viewer = new frm_report(modal ? form : nullptr);
    viewer->setWindowTitle(request.reportName);
    if (gControls)
        viewer->setWindowIcon(gControls->ctImageMain.programIcon());
    viewer->printer().setPrinterName(programPrinter.printerName());
    viewer->setReport(std::move(designer));
    wait.release();
    if (modal) {
        viewer->setModal(true);
        viewer->exec();
    } else {
        viewer->show();
        viewer->activateWindow();
    }
    return true;
}

bool funReportPublishOptions(QWidget *form, PrintoutRequest &request)
{
    frm_publish options(form);
    options.setWindowTitle(QStringLiteral("Publish Zorbi options"));
    options.exec();
    if (!options.confirmed())
        return false;
    request.publishDiary = options.publishDiary();
    request.publishVaccinations = options.publishVaccinations();
    request.publishCommands = options.publishCommands();
    request.publishMisc = options.publishMisc();
    return true;
}

bool funReportShow(QWidget *form)
{
    frm_main *w = funMainWindow(form);
    if (!w)
        return false;
    w->showView(ViewPrintouts);
    std::vector<MainListRow> rows;
    for (const ReportEntry &r : funReportCatalogue()) {
        if (r.Kind != 2 && r.Kind != 3)
            continue;
        const QString key = QStringLiteral("r") + QString::number(r.ReportID);
        MainListRow row;
        row.key = key;
        row.text = r.Name;
        row.columns = {r.Description};
        row.tag = qlonglong(ViewPrintouts);
        row.large = gControls ? gControls->ctImageMain.icon(2, int(r.LargeImage)) : QIcon();
        row.small = gControls ? gControls->ctImageMain.icon(2, int(r.SmallImage)) : QIcon();
        rows.push_back(std::move(row));
    }
    w->setListRows(MainList::Reports, rows);
    return true;
}

void subReportToolBar(QWidget *form)
{
    if (frm_main *w = funMainWindow(form))
        w->showToolsOf(ViewPrintouts);
}

bool funReportInitialize() { return true; }

} // namespace report_handler

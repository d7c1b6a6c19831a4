#pragma once
// Starting a print, and a window printed as the user sees it.

#include <QString>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The printing system as the program asks it before a job; tests put in
// their own.
class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // Why `printer` cannot take a job now, as the system says it; "" when it
    // can. The system's own: a printer it no longer has (one removed while
    // the print dialog was open). Printing into a file has no such fault.
    virtual QString fault(const QPrinter &printer) const;
};
PrintSystem &printSystem();
void setPrintSystem(PrintSystem *system); // nullptr: the system's own

// Begins `painter` on a printer, a PDF writer or any paged device; false when
// it cannot start, with what the printing system says in `error` where it
// says something. Qt's printer would take a job for a printer that is gone
// and lose it without a word, so the system is asked first. A printer that could not start (no printer, no file to
// print into) is put back to idle: Qt would leave it marked active, and then
// refuse every later change to it, Print to File among them, for as long as
// the program runs.
bool beginPrinting(QPainter &painter, QPagedPaintDevice *device, QString *error = nullptr);

// Prints an image of `form` as it is on screen, at its screen size where the
// page allows and scaled down to the page where it does not; false when the
// printer cannot be painted on.
bool funPrintFormImage(QWidget *form, QPrinter &printer);

#pragma once
// The reminder check: which events and vaccinations have fallen due, the
// reminder window that lists them, acknowledging and snoozing them, and the
// periodic driver the reminder program runs on its timer.

#include <QDateTime>
#include <QString>
#include <vector>

class frm_reminder;
class QWidget;

namespace db {
class Database;
struct DbError;
} // namespace db

namespace reminders {

// One due item of a reminder check.
struct ReminderRow {
    int kind = 0;      // ObjectEvent or ObjectVaccination
    long recordID = 0; // event_id or vaccine_id
    QString name;      // as listed: on one line, "(None)" for none
    QString due;       // the due text
    bool repeating = false;
    QDateTime acknowledgeValue; // what acknowledging a repeating event writes
    bool operator==(const ReminderRow &) const = default;
};

// The check's own state (gReminders, gNextReminderCheck, gSnoozeMinutes,
// gReminderCheckBusy and the interval), held here for the life of the program.
// The due items of the last check; element 0 stays empty, as each row of the
// reminder window carries the index of its item, counted from 1.
const std::vector<ReminderRow> &dueReminders();
// When the reminder program checks next; null: at once.
QDateTime nextCheck();
// The minutes a snooze puts the next check off, as the reminder window's list
// chose them.
QString snoozeMinutes();
void setSnoozeMinutes(const QString &minutes);
// True while a check, its reminder window or an acknowledgement is under way.
bool checkBusy();
// Back to the state of a program just started, whose first tick checks at once
// (resetGlobals() runs it too).
void resetCheckState();

// The length ("5") of the regular interval between checks, in the unit
// gCheckUnit; a reminder window that is not snoozed brings the next check
// this far off.
QString funGetInterval();

// The reminder program's periodic driver: when the next check has come, or when
// `forced`, it opens both files, checks (with the snooze list; the "nothing due"
// message only when forced) and closes them again. `programWindow` is the
// reminder program's hidden window, which owns the check's boxes.
void subReminderTimer(QWidget *programWindow, bool forced);

// Lists the due items of the open data file in the reminder window and waits for
// the window to close: true when it was shown. `showSnooze` marks the reminder
// program's window (with its snooze list); `messageIfNone` says so when nothing
// is due. While a check is under way a further one does nothing and answers false.
bool funCheckReminders(bool showSnooze, bool messageIfNone);

// Builds the due items (dueReminders) from `data` as of `now`, showing nothing: single events and
// vaccinations in date and time order, then repeating events. A row that cannot
// be read is left out. False when a query fails (the engine's error in `error`).
bool funCollectReminders(db::Database &data, const QDateTime &now, db::DbError *error);

// Done in the reminder window: acknowledges the marked rows on the open data
// file; the reminder program's variant opens and closes both files itself, puts
// the next check off by the snooze and closes its other windows.
void subAcknowledgeChecked(frm_reminder *form);
void subAcknowledgeReminders(frm_reminder *form);

// Writes the acknowledged date of item `index` of dueReminders(); a record deleted
// meanwhile counts as done. False after an error report.
bool funAcknowledgeEvent(long &index);
bool funAcknowledgeVaccine(long &index);

// The reminder window while a check shows it, else nullptr.
frm_reminder *reminderWindow();

// `t` plus `number` units of `unit` ("s", "n", "h" or "d").
QDateTime funDateAdd(const QString &unit, qint64 number, const QDateTime &t);

} // namespace reminders

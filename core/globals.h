#pragma once
// Program-wide state, in one place, with a reset for tests.

#include "platform/db/database.h"
#include <QString>
#include <memory>
#include <vector>

// The folder of the running executable, without a trailing "/"; tests point it
// at a temporary folder with setProgramFolder().
QString funGetProgramFolder();
void setProgramFolder(const QString &folder); // "" returns to the executable's folder

extern std::unique_ptr<db::Workspace> gWorkspace;
extern std::unique_ptr<db::Database> gSystemDB;
extern std::unique_ptr<db::Database> gDataDB;
extern QString gSystemDBPath;
extern QString gDataDBPath;

extern QString gPicturePath;    // the pictures folder, ending in "/"
extern QString gDefaultPicture; // the program folder's Default.gif, or ""
extern QString gHelpFile;       // the help file's path

extern int gListviewPet, gListviewAddress, gListviewReport, gListviewPicture;

// One entry of the list bar: what a click on its item opens.
struct ListBarItem {
    int view = 0;      // the view code; 1 for a pet and for "Add New Pet"
    long recordID = 0; // the pet's id; 0 for "Add New Pet" and the fixed entries
    QString name;
    bool operator==(const ListBarItem &) const = default;
};
// The list bar's entries. A list-bar item's cargo is the index of its entry,
// and a cargo of 0 is none: element 0 stays empty.
extern std::vector<ListBarItem> gListBarCargo;

// Closes both databases and clears every global (tests, and the end of a run).
void resetGlobals();
// A part of the programs above the core that keeps a state of its own (the
// tray's window, the reminder check) adds its reset here, and resetGlobals() runs it with the rest.
// Meant for static initialisation: the part registers itself when it is linked in.
bool addGlobalsReset(void (*reset)());

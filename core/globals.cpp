#include "core/globals.h"
#include "core/frm_controls.h"
#include "core/frm_main.h"
#include "core/settings.h"
#include "platform/controls/data_control.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString g_programFolder;

bool samePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// A data control named by a file's path reads the one the program holds open,
// whichever connection that is at the time (a backup closes and reopens them).
const bool g_dataControlsUseOpenFiles = [] {
    DataControl::setDatabaseResolver([](const QString &path) -> db::Database * {
        for (db::Database *d : {gDataDB.get(), gSystemDB.get()}) {
            if (d && samePath(path, d->path()))
                return d;
        }
        return nullptr;
    });
    return true;
}();
} // namespace

QString funGetProgramFolder()
{
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString &folder)
{
    g_programFolder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

std::unique_ptr<db::Workspace> gWorkspace;
std::unique_ptr<db::Database> gSystemDB;
std::unique_ptr<db::Database> gDataDB;
QString gSystemDBPath;
QString gDataDBPath;
QString gPicturePath;
QString gDefaultPicture;
QString gHelpFile;
int gListviewPet = 0, gListviewAddress = 0, gListviewReport = 0, gListviewPicture = 0;
std::vector<ListBarItem> gListBarCargo(1);

namespace {

std::vector<void (*)()> &globalsResets()
{
    static std::vector<void (*)()> resets;
    return resets;
}

} // namespace

bool addGlobalsReset(void (*reset)())
{
    globalsResets().push_back(reset);
    return true;
}

void resetGlobals()
{
    delete gMain;
    delete gControls;
    gMain = nullptr;
    gControls = nullptr;
    gSystemDB.reset();
    gDataDB.reset();
    gWorkspace.reset();
    gSystemDBPath.clear();
    gDataDBPath.clear();
    gPicturePath.clear();
    gDefaultPicture.clear();
    gHelpFile.clear();
    gListviewPet = gListviewAddress = gListviewReport = gListviewPicture = 0;
    gListBarCargo.assign(1, ListBarItem());

    for (void (*reset)() : globalsResets())
        reset();
    settings::resetSession();
}

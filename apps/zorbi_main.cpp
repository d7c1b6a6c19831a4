#include "apps/routines.h"
#include "core/globals.h"
#include "core/main_zorbi.h"
#include "platform/controls/ct_image.h"
#include "platform/warmup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    warmup::beforeApplication();
    QApplication app(argc, argv);
    // Every window's icon unless it has its own, and the desktop entry that
    // names the program to a Wayland desktop, which shows that entry's icon.
    QApplication::setWindowIcon(CtImage(CtImage::Store::Main).programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("zorbi"));
    warmup::afterApplication();
    installProgramRoutines();
    subInitApplication();

    const int code = Main();
    // Before the application object goes, on every way out of start-up.
    warmup::finish();
    if (code >= 0) {
        resetGlobals();
        return code;
    }
    // Start-up that loaded no window leaves nothing to run: end as the program
    // always did when its start-up returned with no form loaded.
    if (QApplication::topLevelWidgets().isEmpty()) {
        resetGlobals();
        return 0;
    }
    return app.exec();
}

#include "core/frm_controls.h"
#include "platform/controls/ct_dropmenu.h"

frm_controls *gControls = nullptr;

QIcon storeIcon(int index) { return gControls ? gControls->ctImageMain.icon(0, index) : QIcon(); }

QIcon programIcon() { return CtImage().programIcon(); }

frm_controls::frm_controls(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_controls"));
    ctDropMenuContext = new CtDropMenuArray(6, this);
    ctDropMenuContext->setObjectName(QStringLiteral("ctDropMenuContext"));
}

frm_controls::~frm_controls()
{
    if (gControls == this)
        gControls = nullptr;
}

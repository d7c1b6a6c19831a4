#pragma once
// The object names the windows give their controls. A control that is one of a
// numbered set is called "name(index)", so that the help, the focus chain and
// the tests can tell its members apart.

#include <QObject>
#include <QString>

// "name(index)": the object name of member index of the set called name.
inline QString indexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Gives w its object name and hands it back, for building a control in one line.
template <typename W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

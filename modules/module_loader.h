// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

namespace gridmark {

// Where LoadModule looks: absolute, so that Qt's library paths play no part.
QString ModulePath(const QString &folder, const QString &fileName);

// The plugin object of the module `fileName` in `folder`, loaded for the
// rest of the run (its code backs what it makes); null, with the reason in
// `why` naming the file, when it cannot be loaded.
QObject *LoadModule(const QString &folder, const QString &fileName, QString *why);

// The module's factory, asked for by its interface's name (Q_DECLARE_INTERFACE),
// which holds across the module's boundary where a cast to a class the
// module holds a copy of would not; null, with the reason in `why`, when
// the module cannot be loaded or is not the `what` it should be.
template <class Factory>
Factory *LoadModuleFactory(const QString &folder, const QString &fileName, const QString &what, QString *why)
{
    QObject *plugin = LoadModule(folder, fileName, why);
    if (!plugin)
        return nullptr;
    auto *factory = qobject_cast<Factory *>(plugin);
    if (!factory)
        *why = QStringLiteral("%1 is not the %2").arg(ModulePath(folder, fileName), what);
    return factory;
}

} // namespace gridmark

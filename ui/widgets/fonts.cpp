// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace gridmark {

namespace {

// Stand-ins for the faces the layouts name. Liberation Sans has Arial's
// metrics; it is also no wider than the old "MS Sans Serif" at the small
// sizes, which keeps the fixed-width captions whole.
QString substituteFace(const QString &face)
{
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return {};
}

// Which family stands for a face, empty for the generic sans serif. The
// windows ask for the same few faces dozens of times at start-up, so each
// face is resolved once; the program never installs fonts of its own.
QString resolvedFamily(const QString &face)
{
    static QHash<QString, QString> resolved;
    if (const auto it = resolved.constFind(face); it != resolved.constEnd())
        return it.value();
    // The list of installed families, not QFontDatabase::hasFamily: that
    // runs each face through fontconfig's alias rules first (about a
    // millisecond), and the faces asked for here are plain names.
    static const QStringList installed = QFontDatabase::families();
    QString family;
    if (installed.contains(face, Qt::CaseInsensitive))
        family = face;
    else if (const QString substitute = substituteFace(face); !substitute.isEmpty())
        family = resolvedFamily(substitute); // both missing faces share one stand-in
    resolved.insert(face, family);
    return family;
}

} // namespace

QFont layoutFont(const QString &face, double points, bool bold)
{
    QFont font;
    if (const QString family = resolvedFamily(face); !family.isEmpty()) {
        font.setFamily(family);
    } else {
        font.setFamily(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont defaultControlFont()
{
    return layoutFont(QStringLiteral("MS Sans Serif"), 8.25);
}

} // namespace gridmark

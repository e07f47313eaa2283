#include "ui/widgets/fonts.h"

#include <QFontDatabase>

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

} // namespace

QFont layoutFont(const QString &face, double points, bool bold)
{
    QFont font;
    if (QFontDatabase::hasFamily(face)) {
        font.setFamily(face);
    } else if (const QString substitute = substituteFace(face);
               !substitute.isEmpty() && QFontDatabase::hasFamily(substitute)) {
        font.setFamily(substitute);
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

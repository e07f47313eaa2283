// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/needle_dial_accessible.h"

#include "ui/widgets/needle_dial.h"

namespace gridmark {

namespace {

constexpr int FullTurn = 360;   // degrees

// The fallback when the window gives the dial no name of its own: a screen
// reader must not meet a nameless control.
QString defaultName() { return QStringLiteral("Bearing dial"); }

QAccessibleInterface *needleDialFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(NeedleDial::staticMetaObject.className()))
        return nullptr;
    auto *dial = qobject_cast<NeedleDial *>(object);
    return dial ? new NeedleDialAccessible(dial) : nullptr;
}

int bearingOf(const NeedleDial &dial, int value)
{
    // Full circle: one degree per unit, 90 up. Half circle: the 180 degrees
    // of sweep cover the whole compass, 180 up and south at both ends.
    const int northValue = dial.needleStyle() == NeedleDial::HalfCircle ? 180 : 90;
    return ((value - northValue) % FullTurn + FullTurn) % FullTurn;
}

QString degreesInWords(const char *what, int bearing)
{
    return bearing == 1 ? QStringLiteral("%1 1 degree").arg(QLatin1String(what))
                        : QStringLiteral("%1 %2 degrees").arg(QLatin1String(what)).arg(bearing);
}

} // namespace

int needleBearing(const NeedleDial &dial)
{
    return bearingOf(dial, dial.value());
}

std::optional<int> antennaBearing(const NeedleDial &dial)
{
    if (!dial.antenna())
        return std::nullopt;
    return bearingOf(dial, *dial.antenna());
}

QString bearingInWords(int bearing)
{
    return degreesInWords("Bearing", bearing);
}

QString antennaInWords(int bearing)
{
    return degreesInWords("Antenna", bearing);
}

NeedleDialAccessible::NeedleDialAccessible(NeedleDial *needleDial)
    : QAccessibleWidget(needleDial, QAccessible::Dial)
{
    // The interface lives as long as the dial (Qt caches one per object), so
    // this connection is made once; tools hear every turn of the needle.
    QObject::connect(needleDial, &NeedleDial::valueChanged, needleDial, [needleDial](int) {
        // The bearing, as the value interface gives it: the needle value
        // means nothing outside the look it belongs to.
        QAccessibleValueChangeEvent event(needleDial, needleBearing(*needleDial));
        QAccessible::updateAccessibility(&event);
    });
    // The antenna is told in the description.
    QObject::connect(needleDial, &NeedleDial::antennaChanged, needleDial, [needleDial] {
        QAccessibleEvent event(needleDial, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    });
}

NeedleDial *NeedleDialAccessible::dial() const
{
    return static_cast<NeedleDial *>(widget());
}

void *NeedleDialAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString NeedleDialAccessible::text(QAccessible::Text textType) const
{
    switch (textType) {
    case QAccessible::Name: {
        const QString name = QAccessibleWidget::text(QAccessible::Name);
        return name.isEmpty() ? defaultName() : name;
    }
    case QAccessible::Value:
        return bearingInWords(needleBearing(*dial()));
    case QAccessible::Description: {
        QString shown = bearingInWords(needleBearing(*dial()));
        if (const std::optional<int> antenna = antennaBearing(*dial()))
            shown += QStringLiteral("; ") + antennaInWords(*antenna);
        const QString own = QAccessibleWidget::text(QAccessible::Description);
        return own.isEmpty() ? shown : own + QStringLiteral(": ") + shown;
    }
    default:
        return QAccessibleWidget::text(textType);
    }
}

QAccessible::State NeedleDialAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
}

// Degrees from north, 0 to 359, in both looks; the antenna stays in the description.
QVariant NeedleDialAccessible::currentValue() const { return needleBearing(*dial()); }

void NeedleDialAccessible::setCurrentValue(const QVariant &) {}

QVariant NeedleDialAccessible::maximumValue() const { return FullTurn - 1; }

QVariant NeedleDialAccessible::minimumValue() const { return 0; }

QVariant NeedleDialAccessible::minimumStepSize() const { return 1; }

void installNeedleDialAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(needleDialFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace gridmark

// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <QString>

#include <optional>

namespace gridmark {

class NeedleDial;

// What assistive tools see of a NeedleDial: a read-only dial whose value is
// the needle value and whose text gives the bearing the needle shows, and
// the antenna's too while the dial has one.
class NeedleDialAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit NeedleDialAccessible(NeedleDial *dial);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text textType) const override;
    QAccessible::State state() const override;

    QVariant currentValue() const override;
    // The needle follows the program's bearing, not the user: ignored.
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    NeedleDial *dial() const;
};

// The bearing in whole degrees (0 to 359) that a needle value shows: on the
// full circle value 90 is north, on the half circle 180 is north and both
// ends are south.
int needleBearing(const NeedleDial &dial);
// The same for the antenna's needle; nothing while there is none.
std::optional<int> antennaBearing(const NeedleDial &dial);

// "Bearing 50 degrees", as read out to the user.
QString bearingInWords(int bearing);
// "Antenna 47 degrees".
QString antennaInWords(int bearing);

// Makes Qt's accessibility use NeedleDialAccessible for every NeedleDial.
// Call once before the windows are created; later calls change nothing.
void installNeedleDialAccessibility();

} // namespace gridmark

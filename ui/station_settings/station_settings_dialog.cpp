// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "ui/station_settings/station_settings_dialog.h"

#include "ui/widgets/platform.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace gridmark {

namespace {

constexpr int HostWidthChars = 32;

// One daemon's part of the dialog: its group's title, the fields' captions
// (each with its own access key) and what a screen reader calls them.
struct DaemonFields {
    const char *title;
    const char *name;         // the fields' object names start with it
    const char *spoken;       // "Rotator": "Rotator host", "Rotator port"
    const char *hostCaption;
    const char *portCaption;
};
// The keys: H, P, S, R, F here, O and C for the buttons.
constexpr DaemonFields RotatorFields{"Antenna rotator (rotctld)", "rotator", "Rotator", "&Host:", "&Port:"};
constexpr DaemonFields GpsdFields{"GPS receiver (gpsd)", "gpsd", "gpsd", "Ho&st:", "Po&rt:"};

QLineEdit *addField(QFormLayout *form, const DaemonFields &fields, const char *part, const char *caption,
                    const QString &text)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(fields.name) + QLatin1String(part));
    // Both groups have a "Host" and a "Port": the name says whose.
    edit->setAccessibleName(QLatin1String(fields.spoken) + u' ' + QLatin1String(part).toString().toLower());
    form->addRow(QString::fromLatin1(caption), edit);
    return edit;
}

QGroupBox *daemonGroup(const DaemonFields &fields, const QString &hostText, const QString &portText,
                       QLineEdit **host, QLineEdit **port, QFormLayout **formOut = nullptr)
{
    auto *group = new QGroupBox(QString::fromLatin1(fields.title));
    auto *form = new QFormLayout(group);
    if (formOut)
        *formOut = form;
    *host = addField(form, fields, "Host", fields.hostCaption, hostText);
    // Room for a host name, and so for the reason under the fields to read
    // in a line or two.
    (*host)->setMinimumWidth((*host)->fontMetrics().averageCharWidth() * HostWidthChars);
    *port = addField(form, fields, "Port", fields.portCaption, portText);
    return group;
}

} // namespace

StationSettingsDialog::StationSettingsDialog(const StationSettings &current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StationSettingsDialog"));
    setWindowTitle(QStringLiteral("Station Settings"));

    // The fields start as the check reads them back.
    const StationSettingsText shown = TextOf(current);
    auto *layout = new QVBoxLayout(this);
    QFormLayout *rotatorForm = nullptr;
    layout->addWidget(
        daemonGroup(RotatorFields, shown.rotatorHost, shown.rotatorPort, &rotatorHost_, &rotatorPort_, &rotatorForm));
    // The antenna's, drawn on the map; beside the rotator that turns it.
    beamWidth_ = new QLineEdit(shown.beamWidth);
    beamWidth_->setObjectName(QStringLiteral("rotatorBeamWidth"));
    beamWidth_->setAccessibleName(QStringLiteral("Antenna beam width in degrees"));
    rotatorForm->addRow(QStringLiteral("&Beam width (degrees):"), beamWidth_);
    QFormLayout *gpsdForm = nullptr;
    layout->addWidget(daemonGroup(GpsdFields, shown.gpsdHost, shown.gpsdPort, &gpsdHost_, &gpsdPort_, &gpsdForm));
    fixWait_ = new QLineEdit(shown.fixWait);
    fixWait_->setObjectName(QStringLiteral("gpsdFixWait"));
    fixWait_->setAccessibleName(QStringLiteral("Seconds to wait for a GPS fix"));
    gpsdForm->addRow(QStringLiteral("Wait for a &fix (seconds):"), fixWait_);
    followTarget_ = current.followTarget;

    reason_ = new QLabel;
    reason_->setObjectName(QStringLiteral("reason"));
    // The reason quotes what was typed.
    reason_->setTextFormat(Qt::PlainText);
    reason_->setWordWrap(true);
    reason_->hide();
    layout->addWidget(reason_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &StationSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &StationSettingsDialog::reject);
    layout->addWidget(buttons);
}

StationSettingsText StationSettingsDialog::text() const
{
    return {rotatorHost_->text(), rotatorPort_->text(), gpsdHost_->text(), gpsdPort_->text(), fixWait_->text(),
            beamWidth_->text()};
}

std::optional<StationSettings> StationSettingsDialog::shownSettings() const
{
    return CheckStationSettings(text(), followTarget_).settings;
}

QLineEdit *StationSettingsDialog::field(StationField which) const
{
    switch (which) {
    case StationField::None: break;
    case StationField::RotatorHost: return rotatorHost_;
    case StationField::RotatorPort: return rotatorPort_;
    case StationField::BeamWidth: return beamWidth_;
    case StationField::GpsdHost: return gpsdHost_;
    case StationField::GpsdPort: return gpsdPort_;
    case StationField::FixWait: return fixWait_;
    }
    return nullptr;
}

void StationSettingsDialog::accept()
{
    const StationSettingsCheck check = CheckStationSettings(text(), followTarget_);
    for (StationField each : {StationField::RotatorHost, StationField::RotatorPort, StationField::BeamWidth,
                              StationField::GpsdHost, StationField::GpsdPort, StationField::FixWait})
        field(each)->setAccessibleDescription(each == check.field ? check.reason : QString());
    if (!check.settings) {
        reason_->setText(check.reason);
        reason_->show();
        if (QLineEdit *bad = field(check.field)) {
            bad->setFocus(Qt::OtherFocusReason);
            bad->selectAll();
            // Told each time, also when the same reason comes again and the
            // field had the focus already, so nothing else would be said.
            QAccessibleEvent described(bad, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&described);
            QAccessibleEvent alert(reason_, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
        return;
    }
    settings_ = check.settings;
    QDialog::accept();
}

std::optional<StationSettings> EditStationSettings(Platform &platform, QWidget *parent,
                                                   const StationSettings &current)
{
    StationSettingsDialog dialog(current, parent);
    // Accepted only through OK, whose check the settings have then passed.
    if (!platform.runDialog(dialog))
        return std::nullopt;
    return dialog.settings();
}

} // namespace gridmark

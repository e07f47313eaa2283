// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "station/station_settings.h"
#include "tests/support/scripted_platform.h"
#include "ui/station_settings/station_settings_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

// The scripted desktop, and the real station settings dialog filled in from
// a script: each one is kept with what its fields showed, then its fields
// take the next scripted settings and OK is clicked, so the dialog's own
// check decides (none, or none left, is a cancel). Follow Target is not a
// field: the dialog keeps the one it opened on.
class ScriptedStationPlatform : public ScriptedPlatform {
public:
    bool runDialog(QDialog &dialog) override
    {
        auto *settings = qobject_cast<gridmark::StationSettingsDialog *>(&dialog);
        if (!settings)
            return ScriptedPlatform::runDialog(dialog);
        const std::optional<gridmark::StationSettings> shown = settings->shownSettings();
        QTest::qVerify(shown.has_value(), "shownSettings()", "the dialog opened on fields its check refuses",
                       __FILE__, __LINE__);
        settingsShown.push_back(shown.value_or(gridmark::StationSettings{}));
        if (whileBoxOpen)
            whileBoxOpen();
        const std::optional<gridmark::StationSettings> answer = next(stationAnswers);
        if (!answer)
            return false;
        const gridmark::StationSettingsText text = gridmark::TextOf(*answer);
        const std::pair<const char *, QString> fields[] = {
            {"rotatorHost", text.rotatorHost}, {"rotatorPort", text.rotatorPort},
            {"rotatorBeamWidth", text.beamWidth}, {"gpsdHost", text.gpsdHost},
            {"gpsdPort", text.gpsdPort}, {"gpsdFixWait", text.fixWait}};
        for (const auto &[name, value] : fields)
            if (auto *field = dialog.findChild<QLineEdit *>(QLatin1String(name)))
                field->setText(value);
        if (auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons")))
            buttons->button(QDialogButtonBox::Ok)->click();
        return dialog.result() == QDialog::Accepted;
    }

    std::deque<std::optional<gridmark::StationSettings>> stationAnswers;
    std::vector<gridmark::StationSettings> settingsShown;  // what each settings dialog opened on
};

// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace gridmark {

// The widget set's own style, with the one picture it would read from a
// file at start-up drawn here instead: the chevron of a menu bar's
// overflow button. Every QMenuBar asks for it when it is made, even when
// all its items fit, and reading it loads the image plugins.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace gridmark

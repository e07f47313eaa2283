// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/locator.h"
#include "ui/locator_text/locator_text.h"

#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QFrame;
class QKeyEvent;
class QMenu;

namespace gridmark {

class CommandButton;
class Dial;
class Label;
class Platform;

// The locator finder: six character dials, the locator they spell and the
// south-west corner of its subsquare. A top-level window of its own that
// shares nothing with the main window. Return hides it, and so does closing
// it from the title bar (there is no close handling of its own), so the
// dialled locator survives until the next showing.
//
// Keys: a character typed on a dial sets that dial and moves on to the next
// one (the sixth keeps the focus), Backspace moves back one, a character the
// dial cannot show beeps and changes nothing; every showing starts at the
// first dial, and a bar under the dial that takes the next character marks
// it. Ctrl+C copies the locator, Ctrl+V sets all six dials from one on the
// clipboard and Ctrl+L from one typed, through `platform`; the same three
// are its context menu (right button, Menu key, Shift+F10).
class frmFindLatLong : public QWidget {
    Q_OBJECT

public:
    explicit frmFindLatLong(Platform &platform);
    ~frmFindLatLong() override;

    // The six dialled characters in locator order, longitude field first.
    const std::array<QString, LocatorLength> &gridChars() const { return GridChars; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void buildKeys();

    void Form_Load();

    void vsbC1_Scroll();
    void vsbC2_Scroll();
    void vsbC3_Scroll();
    void vsbC4_Scroll();
    void vsbC5_Scroll();
    void vsbC6_Scroll();

    void vsbC1_Change();
    void vsbC2_Change();
    void vsbC3_Change();
    void vsbC4_Change();
    void vsbC5_Change();
    void vsbC6_Change();

    void cmdReturn_Click();

    void actCopyLocator_Click();
    void actPasteLocator_Click();
    void actTypeLocator_Click();
    // Sets the six dials from a locator's first six characters, or says
    // in one box what is wrong with the text.
    void GoToLocator(const QString &text, LocatorSource source);
    void showContextMenu(const QPoint &globalPos);
    // The bar under the dial that has the focus; hidden when none has.
    void markTypingDial();
    // A key on dial `index`; true when the finder took it.
    bool typeOnDial(std::size_t index, const QKeyEvent &key);

    // The six characters the dials spell: what the locator label shows and
    // what Ctrl+C copies.
    QString dialledLocator() const;
    void ShowGrid();
    void ShowCorner();

    // The one pattern behind the six scroll handlers; index 0 is vsbC1.
    void scrollDial(int index);

    Label *lblGrid = nullptr;
    std::array<Dial *, LocatorLength> vsbC{}; // vsbC[0] is vsbC1
    Label *lblLong = nullptr;
    Label *lblLat = nullptr;
    CommandButton *cmdReturn = nullptr;
    QFrame *typingMark = nullptr;
    QMenu *mnuContext = nullptr;
    std::vector<QAction *> contextItems_;

    Platform &platform_;

    std::array<QString, LocatorLength> GridChars;
};

} // namespace gridmark

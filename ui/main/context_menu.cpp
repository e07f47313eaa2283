// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/frm_gridmark.h"

#include "core/angle_text.h"
#include "core/great_circle.h"
#include "core/locator_cell.h"
#include "ui/finder/type_locator.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/platform.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

#include <cmath>

namespace gridmark {
namespace {

// 29°39'35"S: as the read-outs show the numbers, then the hemisphere.
QString coordinateText(int degrees, int minutes, int seconds, char hemisphere)
{
    return QString::fromStdString(FormatAngle({degrees, minutes, seconds * TicksPerSecond, hemisphere}, PositionStyle).str());
}

} // namespace

void frmGridmark::buildContextMenu()
{
    using Handler = void (frmGridmark::*)();
    struct Item {
        QAction *frmGridmark::*member;  // none: a separator
        const char *name;               // none: the Options menu's own item, shown here too
        const char *caption;
        QKeySequence::StandardKey keys;
        Handler handler;
    };
    // One row an item, in the order the menu shows them. The station's
    // items are the Options menu's actions themselves, so they keep their
    // keys and are enabled and disabled with them.
    static constexpr Item Items[] = {
        {&frmGridmark::mnuCopyLocator, "mnuCopyLocator", "Copy locator", QKeySequence::Copy,
         &frmGridmark::mnuCopyLocator_Click},
        {&frmGridmark::mnuCopyPosition, "mnuCopyPosition", "Copy position", QKeySequence::UnknownKey,
         &frmGridmark::mnuCopyPosition_Click},
        {&frmGridmark::mnuCopyDistance, "mnuCopyDistance", "Copy distance and bearing", QKeySequence::UnknownKey,
         &frmGridmark::mnuCopyDistance_Click},
        {&frmGridmark::mnuPasteLocator, "mnuPasteLocator", "Paste locator", QKeySequence::Paste,
         &frmGridmark::mnuPasteLocator_Click},
        {nullptr, nullptr, nullptr, QKeySequence::UnknownKey, nullptr},
        {&frmGridmark::mnuTurnAntenna, nullptr, nullptr, QKeySequence::UnknownKey, nullptr},
        {&frmGridmark::mnuPositionFromGps, nullptr, nullptr, QKeySequence::UnknownKey, nullptr},
        {&frmGridmark::actTypeLocator, nullptr, nullptr, QKeySequence::UnknownKey, nullptr},
        {nullptr, nullptr, nullptr, QKeySequence::UnknownKey, nullptr},
        {&frmGridmark::mnuGreatCircleMap, nullptr, nullptr, QKeySequence::UnknownKey, nullptr},
    };

    for (const Item &item : Items) {
        if (!item.member) {
            contextItems_.push_back(nullptr);
            continue;
        }
        if (!item.name) {
            contextItems_.push_back(this->*item.member);
            continue;
        }
        auto *action = new QAction(QString::fromLatin1(item.caption), this);
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.keys != QKeySequence::UnknownKey) {
            action->setShortcuts(item.keys);
            // On the window too, so the keys work while the menu is closed.
            addAction(action);
        }
        connect(action, &QAction::triggered, this, item.handler);
        this->*item.member = action;
        contextItems_.push_back(action);
    }
    // A scroll bar has a menu of its own; here the window's opens over the
    // dials too, for the mouse and the Menu key alike. (The read-outs are
    // disabled by the click that would open theirs.)
    for (Dial *dial : vsb)
        dial->setContextMenuPolicy(Qt::NoContextMenu);

    connect(actTypeLocator, &QAction::triggered, this, &frmGridmark::actTypeLocator_Click);
}

void frmGridmark::contextMenuEvent(QContextMenuEvent *event)
{
    showContextMenu(event->globalPos());
    event->accept();
}

void frmGridmark::keyPressEvent(QKeyEvent *event)
{
    // Window systems that make no context menu of the Menu key leave the key
    // to us; where one does, its menu is open by now and takes the key.
    // Shift+F10 is the desktop's own key for it where there is no Menu key.
    const bool menuKey = (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier)
                         || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && station_->escape()) {
        event->accept();
        return;
    }
    if (menuKey) {
        const QWidget *focus = focusWidget() ? focusWidget() : centralWidget();
        showContextMenu(focus->mapToGlobal(focus->rect().center()));
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QMenu *frmGridmark::contextMenu()
{
    // Most runs never open it: a menu and its items cost a start-up more
    // than the window's own actions.
    if (mnuContext)
        return mnuContext;
    mnuContext = new QMenu(this);
    mnuContext->setObjectName(QStringLiteral("mnuContext"));
    for (QAction *item : contextItems_) {
        if (item)
            mnuContext->addAction(item);
        else
            mnuContext->addSeparator();
    }
    connect(mnuContext, &QMenu::aboutToShow, this, &frmGridmark::mnuContext_Popup);
    return mnuContext;
}

void frmGridmark::showContextMenu(const QPoint &globalPos)
{
    // Not exec(): the menu's own loop would hold up whoever opened it.
    contextMenu()->popup(globalPos);
}

void frmGridmark::mnuContext_Popup()
{
    mnuCopyDistance->setEnabled(DistanceMode);
}

void frmGridmark::mnuCopyLocator_Click()
{
    platform_.setClipboardText(locatorOnDials());
}

void frmGridmark::mnuCopyPosition_Click()
{
    const DmsPosition p = positionOnDials();
    platform_.setClipboardText(coordinateText(p.LatDeg, p.LatMin, p.LatSec, p.South ? 'S' : 'N') + u' '
                               + coordinateText(p.LongDeg, p.LongMin, p.LongSec, p.West ? 'W' : 'E'));
}

void frmGridmark::mnuCopyDistance_Click()
{
    // Enabled in distance mode only. The figures the result labels show,
    // from the same sums.
    const DmsPosition target = positionOnDials();
    const GreatCircleResult result = GreatCircle(HomeLat, HomeLong, target);
    platform_.setClipboardText(QStringLiteral("From %1 to %2: %3 km, %4 miles, bearing %5\u00B0")
                                   .arg(homeLocator_, QString::fromStdString(EncodeLocator(target)))
                                   .arg(result.km)
                                   .arg(std::llround(result.miles))
                                   .arg(result.bearing));
}

void frmGridmark::mnuPasteLocator_Click() { GoToLocator(platform_.clipboardText(), LocatorSource::Clipboard); }

void frmGridmark::actTypeLocator_Click()
{
    const std::optional<QString> typed =
        platform_.askText(this, typeLocatorRequest());
    if (typed)
        GoToLocator(*typed, LocatorSource::Typed);
}

void frmGridmark::GoToLocator(const QString &text, LocatorSource source)
{
    const LocatorReading reading = readLocatorText(text, source);
    if (!reading.cell) {
        platform_.showMessage(this, reading.problem, QString());
        return;
    }
    // A ten-character cell too small for a whole second gets the nearest
    // second of the cell around it: its six characters, all the window
    // shows, are the same.
    setPositionOnDials(LocatorDialPosition(*reading.cell).position);
}

} // namespace gridmark

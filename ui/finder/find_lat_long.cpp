// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/finder/find_lat_long.h"

#include "core/corner.h"
#include "ui/finder/type_locator.h"
#include "ui/locator_text/locator_text.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/platform.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShowEvent>

#include <algorithm>

namespace gridmark {
namespace {

using Handler = void (frmFindLatLong::*)();

// A plain top-level widget is a "filler" to a screen reader, which then does
// not announce it as a window when it opens: the finder is a window.
QAccessibleInterface *finderAccessibility(const QString &className, QObject *object)
{
    if (className != QLatin1String(frmFindLatLong::staticMetaObject.className()))
        return nullptr;
    auto *finder = qobject_cast<frmFindLatLong *>(object);
    return finder ? new QAccessibleWidget(finder, QAccessible::Window) : nullptr;
}

} // namespace

frmFindLatLong::frmFindLatLong(Platform &platform)
    : QWidget(nullptr)
    , platform_(platform)
{
    // Here rather than at start-up, so no finder is ever made without it.
    static const bool accessible = [] {
        QAccessible::installFactory(finderAccessibility);
        return true;
    }();
    (void)accessible;

    // The handlers are connected only once the dials hold their starting
    // values, and the load handler then fills every caption before the
    // window can be shown.
    buildLayout();
    connectHandlers();
    buildKeys();
    Form_Load();
}

frmFindLatLong::~frmFindLatLong()
{
    // The focus moves while the widget part goes, after this part has gone.
    disconnect(qApp, &QApplication::focusChanged, this, &frmFindLatLong::markTypingDial);
}

void frmFindLatLong::connectHandlers()
{
    struct DialHandlers {
        Handler scroll;
        Handler change;
    };
    static constexpr std::array<DialHandlers, LocatorLength> Handlers{{
        {&frmFindLatLong::vsbC1_Scroll, &frmFindLatLong::vsbC1_Change},
        {&frmFindLatLong::vsbC2_Scroll, &frmFindLatLong::vsbC2_Change},
        {&frmFindLatLong::vsbC3_Scroll, &frmFindLatLong::vsbC3_Change},
        {&frmFindLatLong::vsbC4_Scroll, &frmFindLatLong::vsbC4_Change},
        {&frmFindLatLong::vsbC5_Scroll, &frmFindLatLong::vsbC5_Change},
        {&frmFindLatLong::vsbC6_Scroll, &frmFindLatLong::vsbC6_Change},
    }};
    for (std::size_t k = 0; k < vsbC.size(); ++k) {
        connect(vsbC[k], &Dial::scrolled, this, Handlers[k].scroll);
        connect(vsbC[k], &Dial::changed, this, Handlers[k].change);
    }
    connect(cmdReturn, &CommandButton::clicked, this, &frmFindLatLong::cmdReturn_Click);
}

void frmFindLatLong::Form_Load()
{
    for (std::size_t k = 0; k < vsbC.size(); ++k)
        GridChars[k] = QString(QChar(vsbC[k]->value()));
    ShowGrid();
}

void frmFindLatLong::vsbC1_Scroll() { scrollDial(0); }
void frmFindLatLong::vsbC2_Scroll() { scrollDial(1); }
void frmFindLatLong::vsbC3_Scroll() { scrollDial(2); }
void frmFindLatLong::vsbC4_Scroll() { scrollDial(3); }
void frmFindLatLong::vsbC5_Scroll() { scrollDial(4); }
void frmFindLatLong::vsbC6_Scroll() { scrollDial(5); }

// A change runs the same dial's scroll handler and nothing else.
void frmFindLatLong::vsbC1_Change() { vsbC1_Scroll(); }
void frmFindLatLong::vsbC2_Change() { vsbC2_Scroll(); }
void frmFindLatLong::vsbC3_Change() { vsbC3_Scroll(); }
void frmFindLatLong::vsbC4_Change() { vsbC4_Scroll(); }
void frmFindLatLong::vsbC5_Change() { vsbC5_Scroll(); }
void frmFindLatLong::vsbC6_Change() { vsbC6_Scroll(); }

void frmFindLatLong::scrollDial(int index)
{
    // The dial's value follows a dragged thumb, so this serves a scroll and
    // a change alike.
    const Dial *dial = vsbC[static_cast<std::size_t>(index)];
    GridChars[static_cast<std::size_t>(index)] = QString(QChar(dial->value()));
    ShowGrid();
}

void frmFindLatLong::cmdReturn_Click()
{
    hide();
}

void frmFindLatLong::buildKeys()
{
    const auto key = [this](const char *name, const char *caption, const QKeySequence &keys,
                            void (frmFindLatLong::*handler)()) {
        auto *action = new QAction(QString::fromLatin1(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        contextItems_.push_back(action);
    };
    key("actCopyLocator", "Copy locator", QKeySequence(QKeySequence::Copy), &frmFindLatLong::actCopyLocator_Click);
    key("actPasteLocator", "Paste locator", QKeySequence(QKeySequence::Paste), &frmFindLatLong::actPasteLocator_Click);
    key("actTypeLocator", "Type Locator...", QKeySequence(Qt::CTRL | Qt::Key_L), &frmFindLatLong::actTypeLocator_Click);
    for (Dial *dial : vsbC) {
        dial->installEventFilter(this);
        // A scroll bar's own menu ("Scroll here") means nothing here: the
        // finder's opens over the dials too.
        dial->setContextMenuPolicy(Qt::NoContextMenu);
    }

    // Under the dials, in the gap above the longitude text.
    typingMark = new QFrame(this);
    typingMark->setObjectName(QStringLiteral("typingMark"));
    typingMark->setFrameStyle(QFrame::NoFrame);
    typingMark->setAutoFillBackground(true);
    QPalette mark = typingMark->palette();
    mark.setColor(QPalette::Window, QColor(0, 0, 255));
    typingMark->setPalette(mark);
    typingMark->hide();
    connect(qApp, &QApplication::focusChanged, this, &frmFindLatLong::markTypingDial);
}

void frmFindLatLong::markTypingDial()
{
    // The focus the window keeps, also while another window is active.
    const auto found = std::find(vsbC.begin(), vsbC.end(), focusWidget());
    if (found == vsbC.end()) {
        typingMark->hide();
        return;
    }
    const QRect dial = (*found)->geometry();
    typingMark->setGeometry(dial.left(), dial.bottom() + 3, dial.width(), 3);
    typingMark->show();
}

void frmFindLatLong::showEvent(QShowEvent *event)
{
    // Every opening types from the first character, whatever was typed or
    // clicked the time before.
    vsbC.front()->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
    markTypingDial();
}

void frmFindLatLong::contextMenuEvent(QContextMenuEvent *event)
{
    showContextMenu(event->globalPos());
    event->accept();
}

void frmFindLatLong::keyPressEvent(QKeyEvent *event)
{
    // Where the window system makes no context menu of the Menu key, and
    // Shift+F10 for keyboards without one.
    if ((event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier)
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        const QWidget *focus = focusWidget() ? focusWidget() : this;
        showContextMenu(focus->mapToGlobal(focus->rect().center()));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmFindLatLong::showContextMenu(const QPoint &globalPos)
{
    if (!mnuContext) {
        mnuContext = new QMenu(this);
        mnuContext->setObjectName(QStringLiteral("mnuContext"));
        for (QAction *item : contextItems_)
            mnuContext->addAction(item);
    }
    // Not exec(): the menu's own loop would hold up whoever opened it.
    mnuContext->popup(globalPos);
}

void frmFindLatLong::actCopyLocator_Click()
{
    platform_.setClipboardText(dialledLocator());
}

void frmFindLatLong::actPasteLocator_Click()
{
    GoToLocator(platform_.clipboardText(), LocatorSource::Clipboard);
}

void frmFindLatLong::actTypeLocator_Click()
{
    const std::optional<QString> typed =
        platform_.askText(this, typeLocatorRequest());
    if (typed)
        GoToLocator(*typed, LocatorSource::Typed);
}

void frmFindLatLong::GoToLocator(const QString &text, LocatorSource source)
{
    const LocatorReading reading = readLocatorText(text, source, LocatorLength);
    if (!reading.cell) {
        platform_.showMessage(this, reading.problem, QString());
        return;
    }
    // A longer locator lies inside the subsquare of its first six characters.
    for (std::size_t k = 0; k < vsbC.size(); ++k)
        vsbC[k]->assign(reading.cell->text[k]);
}

bool frmFindLatLong::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto found = std::find(vsbC.begin(), vsbC.end(), watched);
        if (found != vsbC.end())
            return typeOnDial(static_cast<std::size_t>(found - vsbC.begin()), *static_cast<QKeyEvent *>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool frmFindLatLong::typeOnDial(std::size_t index, const QKeyEvent &key)
{
    // Shortcuts and the dials' own keys (arrows, pages, Home, End) go on as they were.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key.key() == Qt::Key_Backspace) {
        if (index > 0)
            vsbC[index - 1]->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    const QString text = key.text();
    // Shift+F10 and the Menu key are the context menu's.
    if (key.key() == Qt::Key_Menu || key.key() == Qt::Key_F10)
        return false;
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    Dial *dial = vsbC[index];
    const char16_t typed = text.at(0).toUpper().unicode();
    if (text.size() != 1 || typed < dial->minimum() || typed > dial->maximum()) {
        QApplication::beep();
        return true;
    }
    // The dial's own change notification refreshes the locator and corner.
    dial->assign(typed);
    if (index + 1 < vsbC.size())
        vsbC[index + 1]->setFocus(Qt::TabFocusReason);
    return true;
}

QString frmFindLatLong::dialledLocator() const
{
    QString locator;
    for (const QString &c : GridChars)
        locator += c;
    return locator;
}

void frmFindLatLong::ShowGrid()
{
    lblGrid->setCaption(dialledLocator());
    ShowCorner();
}

void frmFindLatLong::ShowCorner()
{
    // Every dial holds a code inside its character's range, so each text is
    // one ASCII character and DecodeCorner needs no check of its own.
    const auto ch = [this](std::size_t k) { return GridChars[k].at(0).toLatin1(); };
    const CornerTexts corner = DecodeCorner(ch(0), ch(1), ch(2), ch(3), ch(4), ch(5));
    lblLong->setCaption(QString::fromStdString(corner.longitude));
    lblLat->setCaption(QString::fromStdString(corner.latitude));
}

} // namespace gridmark

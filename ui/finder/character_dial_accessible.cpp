// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/finder/character_dial_accessible.h"

#include "ui/widgets/dial.h"

#include <QAccessible>

namespace gridmark {

namespace {

const char *const CharacterDialProperty = "gridmarkCharacterDial";

QAccessibleInterface *characterDialFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(Dial::staticMetaObject.className()))
        return nullptr;
    auto *dial = qobject_cast<Dial *>(object);
    if (!dial || !dial->property(CharacterDialProperty).toBool())
        return nullptr;
    return new CharacterDialAccessible(dial);
}

} // namespace

CharacterDialAccessible::CharacterDialAccessible(Dial *dial) : QAccessibleWidget(dial, QAccessible::SpinBox)
{
    // One interface per dial, made once: each turn is told as new text.
    QObject::connect(dial, &Dial::changed, dial, [dial] {
        QAccessibleTextUpdateEvent event(dial, 0, QString(), QString(QChar(dial->value())));
        QAccessible::updateAccessibility(&event);
        QAccessibleEvent described(dial, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    });
}

Dial *CharacterDialAccessible::dial() const { return static_cast<Dial *>(widget()); }

QString CharacterDialAccessible::shown() const { return QString(QChar(dial()->value())); }

void *CharacterDialAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString CharacterDialAccessible::text(QAccessible::Text textType) const
{
    if (textType == QAccessible::Value)
        return shown();
    if (textType == QAccessible::Description) {
        const QString own = QAccessibleWidget::text(QAccessible::Description);
        return own.isEmpty() ? shown() : own + QStringLiteral(": ") + shown();
    }
    return QAccessibleWidget::text(textType);
}

void CharacterDialAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString CharacterDialAccessible::text(int startOffset, int endOffset) const
{
    return shown().mid(startOffset, endOffset - startOffset);
}

QRect CharacterDialAccessible::characterRect(int) const
{
    return QRect(dial()->mapToGlobal(QPoint(0, 0)), dial()->size());
}

QString CharacterDialAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 1;
    return {};
}

void MarkAsCharacterDial(Dial *dial)
{
    static const bool installed = [] {
        QAccessible::installFactory(characterDialFactory);
        return true;
    }();
    Q_UNUSED(installed);
    dial->setProperty(CharacterDialProperty, true);
}

} // namespace gridmark

// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace gridmark {

class Dial;

// A finder dial as a screen reader should meet it: a spin button whose text
// is the letter or digit it shows, not the character code it holds.
class CharacterDialAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CharacterDialAccessible(Dial *dial);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text textType) const override;

    // QAccessibleTextInterface: one character, read-only, nothing selected.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return 1; }
    QRect characterRect(int) const override;
    int offsetAtPoint(const QPoint &) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override;

private:
    Dial *dial() const;
    QString shown() const;
};

// Makes every dial marked with MarkAsCharacterDial() one of the above.
void MarkAsCharacterDial(Dial *dial);

} // namespace gridmark

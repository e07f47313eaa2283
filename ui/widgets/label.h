// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace gridmark {

// A label (`lbl`). An auto-sizing label takes the size of its caption on
// every change and keeps the edge (or the centre) that its alignment names,
// so right-aligned captions of any length end at the same place.
class Label : public QLabel {
    Q_OBJECT

public:
    enum class Sizing { Fixed, Auto };

    explicit Label(const QString &caption, QWidget *parent = nullptr);

    // Sets where the label sits (in twips) and how it sizes itself; the
    // horizontal part of `alignment` names the edge that stays put (the
    // text is centred vertically when `alignment` names no vertical part).
    // An auto-sizing label fits its caption at once: the given width and
    // height only fix the edge or centre that it keeps. One that is hidden
    // when placed stands at the given rectangle and leaves the fit (the
    // shaping of its caption, most of what it costs) until it is shown or
    // its caption, font, border or place changes: placeholders that nobody
    // sees before they are replaced are never shaped.
    void place(int left, int top, int width, int height, Qt::Alignment alignment, Sizing sizing);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

    // Between these two an auto-sizing label takes each caption at once
    // (what it says, what assistive tools hear) but fits itself to the
    // caption only at the release: for a run of captions of which nobody
    // sees or measures any but the last.
    void holdFit();
    void releaseFit();

    // Moves the left and top edges (twips); an auto-sizing label then keeps
    // the edge or centre that follows from there at its present size.
    void moveTo(int leftTwips, int topTwips);
    // Font changes (these two and setFont) refit an auto-sizing label.
    void setFontSize(double points);
    void setBold(bool bold);
    // A thin line (QFrame::Box, one pixel, in the text colour) round it.
    void setSingleBorder(bool on);

    // Text colour and background; the background is painted, whatever the
    // parent paints its own with.
    void setColours(const QColor &text, const QColor &background);

    // The size an auto-sizing label takes for its current caption, in pixels:
    // room for the caption's advance and for any ink beyond it, plus the frame.
    QSize captionSize() const;

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // Pixels that the caption's ink reaches beyond its advance on each side.
    struct InkRoom {
        int left = 0;
        int right = 0;
    };
    // What shaping the caption gives; kept until the caption, the font or
    // the centring changes, as shaping is most of what a refit costs.
    struct Measure {
        QString caption;
        QFont font;
        bool centred = false;
        bool valid = false;
        int advance = 0;
        int height = 0;
        InkRoom room;
    };
    const Measure &measure() const;
    void placeAnchor();
    void layOut();
    void fitToCaption();

    Sizing sizing_ = Sizing::Fixed;
    int leftTwips_ = 0;
    int topTwips_ = 0;
    int widthTwips_ = 0;
    int heightTwips_ = 0;
    int anchorTwips2_ = 0;   // the kept edge or centre, in half twips
    bool fitPending_ = false; // placed while hidden or captioned while held, not fitted since
    bool fitHeld_ = false;
    mutable Measure measure_;
};

} // namespace gridmark

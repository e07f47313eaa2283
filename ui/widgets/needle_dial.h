// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace gridmark {

struct NeedleDialLook;

// A needle dial (`gag`): a needle over a background picture.
//
// Styles: FullCircle (3) turns the needle clockwise one degree per unit with
// value 0 pointing left (90 up, 180 right, 270 down), pivot at the centre of
// the needle area. HalfCircle (2) puts the pivot at the bottom centre of the
// needle area and sweeps over the top, half a degree per unit: 0 left, 180
// up, 360 right. The needle area is the widget less the four inner margins
// (pixels; left, top, right, bottom). Until a picture is loaded the dial
// shows a small built-in face drawn in code. A dial is made in the compass
// look (CompassLook below) on a light-yellow background.
//
// A second, thinner needle, the antenna, shows where something else points,
// in the same units as the value; it is absent, and not drawn, until set.
class NeedleDial : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(Style needleStyle READ needleStyle WRITE setNeedleStyle NOTIFY needleStyleChanged)
    Q_PROPERTY(QMargins innerMargins READ innerMargins WRITE setInnerMargins NOTIFY innerMarginsChanged)
    Q_PROPERTY(QColor backgroundColour READ backgroundColour WRITE setBackgroundColour NOTIFY backgroundColourChanged)
    Q_PROPERTY(std::optional<int> antenna READ antenna WRITE setAntenna RESET clearAntenna NOTIFY antennaChanged)

public:
    enum Style { HalfCircle = 2, FullCircle = 3 };
    Q_ENUM(Style)

    explicit NeedleDial(QWidget *parent = nullptr);

    // The value stays within 0 to maximum: setValue clamps, and a maximum
    // below the value pulls the value down to it (raising valueChanged).
    int value() const { return value_; }
    void setValue(int value);
    int maximum() const { return maximum_; }
    void setMaximum(int maximum);
    Style needleStyle() const { return style_; }
    void setNeedleStyle(Style style);
    QMargins innerMargins() const { return margins_; }
    void setInnerMargins(const QMargins &margins);
    void setInnerMargins(int left, int top, int right, int bottom) { setInnerMargins({left, top, right, bottom}); }
    QColor backgroundColour() const { return background_; }
    void setBackgroundColour(const QColor &colour);
    // Kept within 0 to maximum as the value is, also when the maximum falls.
    std::optional<int> antenna() const { return antenna_; }
    void setAntenna(std::optional<int> antenna);
    void clearAntenna() { setAntenna(std::nullopt); }

    // Takes the style, maximum, inner margins and size of a look, and
    // prefers that size from then on; the picture and the place are the
    // caller's.
    void setLook(const NeedleDialLook &look);

    // Loads the picture from the first of `folders` that holds a readable
    // image called `name`. On failure the old picture stays and false is
    // returned; nothing is shown to the user. A readable `<base>@2x.<ext>`
    // beside it is kept too, as the face for screens denser than one.
    bool loadPicture(const QString &name, const QStringList &folders);
    // The picture as named, and the face drawn at a device pixel ratio.
    const QImage &picture() const;
    const QImage &pictureFor(qreal devicePixelRatio) const;

    // Where the needle points, in degrees counter-clockwise from the right
    // (so 90 is straight up), and the pivot in widget pixels: what a person
    // sees, for tests and for assistive tools.
    // The angle lies in (-180, 180].
    double needleAngle() const;
    QPointF pivot() const;
    // How far the needle reaches from the pivot (to the needle area's edge),
    // and where its tip lies, in widget pixels.
    double needleLength() const;
    QPointF needleTip() const;
    // The same for the antenna's needle, which turns about the same pivot
    // and reaches as far; only while there is an antenna.
    double antennaAngle() const;
    QPointF antennaTip() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged(int value);
    void maximumChanged(int maximum);
    void needleStyleChanged(gridmark::NeedleDial::Style style);
    void innerMarginsChanged(const QMargins &margins);
    void backgroundColourChanged(const QColor &colour);
    void antennaChanged(std::optional<int> antenna);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF needleArea() const;
    double angleOf(int value) const;
    QPointF tipAt(double angle) const;

    int value_ = 0;
    int maximum_;
    Style style_;
    QMargins margins_;
    QSize lookSize_;        // pixels
    QColor background_;
    std::optional<int> antenna_;
    QImage picture_;        // null until one is loaded: the built-in face
    QImage densePicture_;   // null when the picture has no @2x companion
};

// The two looks of the bearing dial, as the dial takes them; where it
// stands is the window's.
struct NeedleDialLook {
    const char *picture;   // the face's file name, without a folder
    NeedleDial::Style style;
    int maximum;
    QMargins margins;      // pixels: left, top, right, bottom
    int widthTwips;
    int heightTwips;
};
inline constexpr NeedleDialLook CompassLook{"circyell.bmp", NeedleDial::FullCircle, 359, {1, 1, 1, 1}, 615, 500};
// The half circle's pivot lies 25 pixels above the picture's bottom edge.
inline constexpr NeedleDialLook RotatorLook{"domeyell.bmp", NeedleDial::HalfCircle, 360, {1, 0, 0, 25}, 1095, 725};

// The name of a picture's companion for dense screens: "circyell.bmp" gives
// "circyell@2x.bmp".
QString densePictureName(const QString &name);

} // namespace gridmark

// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "maprender/map_renderer.h"
#include "ui/map/map_picture.h"
#include "ui/map/map_window_service.h"

#include <QDateTime>
#include <QMainWindow>
#include <QTimer>

#include <optional>

class QAction;
class QLabel;

namespace gridmark {

class MapCanvas;

// The live great-circle map beside the main window: it shows what the main
// window shows and sends back the points chosen on it. Its options, size
// and place are kept in its own settings file.
class MapWindow : public QMainWindow {
    Q_OBJECT
    // Read by tests through the meta-object, which reaches into the module.
    Q_PROPERTY(double radiusKm READ radiusKm)

public:
    enum class GreyLine { Off, Now, Chosen };
    enum class Resolution { Automatic, Crude, Low, Intermediate };

    MapWindow(const MapWindowSetup &setup, MapWindowEvents events);
    ~MapWindow() override;

    void showView(const MapView &view);

    double radiusKm() const { return radiusKm_; }
    void setRadiusKm(double km);
    // The resolution drawn: the chosen one, or under Automatic the finer
    // one once the disc is small enough for its detail to show.
    maprender::MapOptions options() const;
    MapCanvas *canvas() const { return canvas_; }
    QString statusText() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildMenus();
    // Esc for the station: true when it stopped something.
    bool escape();
    void readSettings();
    void writeSettings() const;
    void refresh();
    void describe();
    void zoom(int steps);
    void pointerAt(double lat, double lon);
    void pointerLeft();
    void chooseGreyLineTime();
    void mnuSaveMapAs_Click();
    void mnuPrintMap_Click();
    MapPicture picture() const;
    void setStatus(const QString &text);

    MapWindowSetup setup_;
    MapWindowEvents events_;
    maprender::MapRenderer renderer_;
    MapView view_;
    double radiusKm_ = maprender::WholeWorldKm;
    bool fieldGrid_ = false;
    bool borders_ = true;
    GreyLine greyLine_ = GreyLine::Now;
    QDateTime greyLineTime_;
    Resolution resolution_ = Resolution::Automatic;
    bool coastlineNoticeGiven_ = false;
    std::optional<coastline::Resolution> checkedResolution_;
    enum class Page { A4, Letter, Window };
    Page page_ = Page::A4;
    QString lastSaved_; // the name last saved to, for the next dialog

    MapCanvas *canvas_ = nullptr;
    QLabel *lblMapStatus = nullptr;
    QAction *mnuFieldGrid = nullptr;
    QAction *mnuBorders = nullptr;
    QAction *mnuGreyLineOff = nullptr;
    QAction *mnuGreyLineNow = nullptr;
    QAction *mnuGreyLineChosen = nullptr;
    QAction *mnuResolution[4] = {};
    QAction *mnuMapTurnAntenna = nullptr;
    QAction *mnuMapFollowTarget = nullptr;
    QAction *mnuMapStopAntenna = nullptr;
    QAction *mnuMapTurnLongPath = nullptr;
    // Moves the grey line on with the clock while it shows the present.
    QTimer minute_;
};

} // namespace gridmark

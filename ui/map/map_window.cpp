// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "ui/map/map_window.h"

#include "ui/map/map_canvas.h"
#include "ui/map/map_file.h"
#include "ui/widgets/platform.h"

#include "core/great_circle.h"
#include "core/position.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QFileInfo>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace gridmark {
namespace {

constexpr double ZoomFactor = 1.25; // radius change of one wheel notch or key press
// Below this radius the intermediate shorelines show detail the low ones lack.
constexpr double FinerBelowKm = 4000;
constexpr int MinuteMs = 60'000;

const char *const ResolutionNames[] = {"automatic", "crude", "low", "intermediate"};
const char *const GreyLineNames[] = {"off", "now", "chosen"};
const char *const PageNames[] = {"a4", "letter", "window"};

template <typename E, std::size_t N> E fromName(const QString &name, const char *const (&names)[N], E fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == QLatin1String(names[i]))
            return static_cast<E>(i);
    return fallback;
}

QString degreesText(long long value) { return QString::number(value) + QChar(0x00B0); }

std::optional<QDateTime> readUtc(const QString &text)
{
    QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    if (time.timeSpec() == Qt::LocalTime)
        time.setTimeSpec(Qt::UTC);
    return time.toUTC();
}

} // namespace

MapWindow::MapWindow(const MapWindowSetup &setup, MapWindowEvents events)
    : setup_(setup), events_(std::move(events))
{
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(QStringLiteral("Great Circle Map"));

    canvas_ = new MapCanvas(renderer_, this);
    canvas_->setObjectName(QStringLiteral("picMap"));
    setCentralWidget(canvas_);
    canvas_->installEventFilter(this);
    lblMapStatus = new QLabel(this);
    lblMapStatus->setObjectName(QStringLiteral("lblMapStatus"));
    lblMapStatus->setAccessibleDescription(QStringLiteral("Status line"));
    lblMapStatus->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    statusBar()->addWidget(lblMapStatus, 1);

    connect(canvas_, &MapCanvas::hovered, this, &MapWindow::pointerAt);
    connect(canvas_, &MapCanvas::leftTheDisc, this, &MapWindow::pointerLeft);
    connect(canvas_, &MapCanvas::chosen, this, [this](double lat, double lon) {
        if (events_.pointChosen)
            events_.pointChosen(lat, lon);
    });
    connect(canvas_, &MapCanvas::zoomed, this, &MapWindow::zoom);
    minute_.setInterval(MinuteMs);
    connect(&minute_, &QTimer::timeout, this, &MapWindow::refresh);

    readSettings();
    buildMenus();
    refresh();
}

MapWindow::~MapWindow()
{
    // The picture on its way uses the renderer, which goes before the canvas.
    canvas_->waitForRender();
}

void MapWindow::buildMenus()
{
    const auto item = [this](QMenu *menu, const char *name, const QString &caption, auto handler) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu *mnuMap = menuBar()->addMenu(QStringLiteral("&Map"));
    mnuMap->setObjectName(QStringLiteral("mnuMap"));
    item(mnuMap, "mnuSaveMapAs", QStringLiteral("Save Map &As..."), [this] { mnuSaveMapAs_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    item(mnuMap, "mnuPrintMap", QStringLiteral("&Print..."), [this] { mnuPrintMap_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QMenu *pages = mnuMap->addMenu(QStringLiteral("Saved &Size"));
    pages->setObjectName(QStringLiteral("mnuPage"));
    auto *pageGroup = new QActionGroup(this);
    const QString pageCaptions[] = {QStringLiteral("&A4"), QStringLiteral("&Letter"), QStringLiteral("&Window Size")};
    for (int i = 0; i < 3; ++i) {
        const auto chosen = static_cast<Page>(i);
        const QByteArray name = QByteArray("mnuPage") + PageNames[i];
        QAction *action = item(pages, name.constData(), pageCaptions[i], [this, chosen] {
            page_ = chosen;
            writeSettings();
        });
        action->setCheckable(true);
        action->setChecked(page_ == chosen);
        pageGroup->addAction(action);
    }
    mnuMap->addSeparator();
    QAction *close = item(mnuMap, "mnuCloseMap", QStringLiteral("&Close"), [this] { this->close(); });
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));

    QMenu *mnuView = menuBar()->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuMapView"));
    QAction *in = item(mnuView, "mnuZoomIn", QStringLiteral("Zoom &In"), [this] { zoom(1); });
    in->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal), QKeySequence::ZoomIn});
    QAction *out = item(mnuView, "mnuZoomOut", QStringLiteral("Zoom &Out"), [this] { zoom(-1); });
    out->setShortcuts({QKeySequence(Qt::Key_Minus), QKeySequence::ZoomOut});
    QAction *world = item(mnuView, "mnuWholeWorld", QStringLiteral("&Whole World"),
                          [this] { setRadiusKm(maprender::WholeWorldKm); });
    world->setShortcut(QKeySequence(Qt::Key_0));
    mnuView->addSeparator();
    mnuFieldGrid = item(mnuView, "mnuFieldGrid", QStringLiteral("Field &Grid"), [this](bool on) {
        fieldGrid_ = on;
        refresh();
        writeSettings();
    });
    mnuFieldGrid->setCheckable(true);
    mnuFieldGrid->setChecked(fieldGrid_);
    mnuBorders = item(mnuView, "mnuBorders", QStringLiteral("&Borders"), [this](bool on) {
        borders_ = on;
        refresh();
        writeSettings();
    });
    mnuBorders->setCheckable(true);
    mnuBorders->setChecked(borders_);

    QMenu *grey = mnuView->addMenu(QStringLiteral("Grey &Line"));
    grey->setObjectName(QStringLiteral("mnuGreyLine"));
    auto *greyGroup = new QActionGroup(this);
    const auto greyItem = [&](const char *name, const QString &caption, GreyLine mode) {
        QAction *action = item(grey, name, caption, [this, mode] {
            if (mode == GreyLine::Chosen) {
                chooseGreyLineTime();
                return;
            }
            greyLine_ = mode;
            refresh();
            writeSettings();
        });
        action->setCheckable(true);
        action->setChecked(greyLine_ == mode);
        greyGroup->addAction(action);
        return action;
    };
    mnuGreyLineOff = greyItem("mnuGreyLineOff", QStringLiteral("&Off"), GreyLine::Off);
    mnuGreyLineNow = greyItem("mnuGreyLineNow", QStringLiteral("&Now"), GreyLine::Now);
    mnuGreyLineChosen = greyItem("mnuGreyLineChosen", QStringLiteral("At a &Chosen Time..."), GreyLine::Chosen);

    QMenu *res = mnuView->addMenu(QStringLiteral("&Resolution"));
    res->setObjectName(QStringLiteral("mnuResolution"));
    auto *resGroup = new QActionGroup(this);
    const QString captions[] = {QStringLiteral("&Automatic"), QStringLiteral("&Crude"), QStringLiteral("&Low"),
                                QStringLiteral("&Intermediate")};
    for (int i = 0; i < 4; ++i) {
        const auto chosen = static_cast<Resolution>(i);
        const QByteArray name = QByteArray("mnuResolution") + ResolutionNames[i];
        mnuResolution[i] = item(res, name.constData(), captions[i], [this, chosen] {
            resolution_ = chosen;
            refresh();
            writeSettings();
        });
        mnuResolution[i]->setCheckable(true);
        mnuResolution[i]->setChecked(resolution_ == chosen);
        resGroup->addAction(mnuResolution[i]);
    }
    // The main window's own commands, with its keys: the antenna turns to
    // distance mode's bearing, so turning waits for a target as there.
    QMenu *mnuStation = menuBar()->addMenu(QStringLiteral("&Station"));
    mnuStation->setObjectName(QStringLiteral("mnuMapStation"));
    mnuMapTurnAntenna = item(mnuStation, "mnuMapTurnAntenna", QStringLiteral("Turn &Antenna"), [this] {
        if (events_.turnAntenna && view_.target)
            events_.turnAntenna();
    });
    mnuMapTurnAntenna->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuMapFollowTarget = item(mnuStation, "mnuMapFollowTarget", QStringLiteral("&Follow Target"), [this] {
        if (events_.setFollowTarget)
            events_.setFollowTarget(mnuMapFollowTarget->isChecked());
    });
    mnuMapFollowTarget->setCheckable(true);
    mnuMapStopAntenna = item(mnuStation, "mnuMapStopAntenna", QStringLiteral("&Stop Antenna"), [this] {
        if (events_.stopAntenna && view_.target)
            events_.stopAntenna();
    });
    mnuMapTurnLongPath = item(mnuStation, "mnuMapTurnLongPath", QStringLiteral("Turn Antenna &Long Path"), [this] {
        if (events_.turnAntennaLongPath && view_.target)
            events_.turnAntennaLongPath();
    });
    mnuMapTurnLongPath->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    // The main window keeps the check mark: it may change there.
    connect(mnuStation, &QMenu::aboutToShow, this, [this] {
        mnuMapFollowTarget->setChecked(events_.followTarget && events_.followTarget());
    });
}

bool MapWindow::escape()
{
    return events_.escape && events_.escape();
}

bool MapWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The canvas would put its cross-hair away first: a turning antenna
    // comes before it, as in the main window.
    if (watched == canvas_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && escape())
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MapWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && escape()) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MapWindow::readSettings()
{
    QSettings settings(setup_.settingsFile, QSettings::IniFormat);
    radiusKm_ = maprender::ClampedRadiusKm(settings.value("radiusKm", maprender::WholeWorldKm).toDouble());
    fieldGrid_ = settings.value("fieldGrid", false).toBool();
    borders_ = settings.value("borders", true).toBool();
    greyLine_ = fromName(settings.value("greyLine").toString(), GreyLineNames, GreyLine::Now);
    const std::optional<QDateTime> time = readUtc(settings.value("greyLineTime").toString());
    greyLineTime_ = time.value_or(QDateTime());
    if (greyLine_ == GreyLine::Chosen && !time)
        greyLine_ = GreyLine::Now;
    resolution_ = fromName(settings.value("resolution").toString(), ResolutionNames, Resolution::Automatic);
    page_ = fromName(settings.value("page").toString(), PageNames, Page::A4);
    lastSaved_ = settings.value("lastSaved").toString();
    if (!restoreGeometry(settings.value("geometry").toByteArray()))
        resize(720, 760);
}

void MapWindow::writeSettings() const
{
    QSettings settings(setup_.settingsFile, QSettings::IniFormat);
    settings.setValue("geometry", saveGeometry());
    settings.setValue("radiusKm", radiusKm_);
    settings.setValue("fieldGrid", fieldGrid_);
    settings.setValue("borders", borders_);
    settings.setValue("greyLine", QLatin1String(GreyLineNames[int(greyLine_)]));
    settings.setValue("greyLineTime", greyLineTime_.isValid() ? greyLineTime_.toString(Qt::ISODate) : QString());
    settings.setValue("resolution", QLatin1String(ResolutionNames[int(resolution_)]));
    settings.setValue("page", QLatin1String(PageNames[int(page_)]));
    settings.setValue("lastSaved", lastSaved_);
}

void MapWindow::closeEvent(QCloseEvent *event)
{
    writeSettings();
    QMainWindow::closeEvent(event);
}

void MapWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The clock and the coastline notice wait for the window to be seen.
    refresh();
}

void MapWindow::hideEvent(QHideEvent *event)
{
    writeSettings();
    minute_.stop();
    QMainWindow::hideEvent(event);
}

void MapWindow::showView(const MapView &view)
{
    view_ = view;
    refresh();
}

void MapWindow::setRadiusKm(double km)
{
    const double clamped = maprender::ClampedRadiusKm(km);
    if (clamped == radiusKm_)
        return;
    radiusKm_ = clamped;
    refresh();
    writeSettings();
}

void MapWindow::zoom(int steps) { setRadiusKm(radiusKm_ / std::pow(ZoomFactor, steps)); }

maprender::MapOptions MapWindow::options() const
{
    maprender::MapOptions options;
    options.centre = {view_.centreLat, view_.centreLon};
    if (view_.target)
        options.target = GeoPoint{view_.target->lat, view_.target->lon};
    options.radiusKm = radiusKm_;
    switch (resolution_) {
    case Resolution::Automatic:
        options.resolution = radiusKm_ < FinerBelowKm ? coastline::Resolution::Intermediate : coastline::Resolution::Low;
        break;
    case Resolution::Crude: options.resolution = coastline::Resolution::Crude; break;
    case Resolution::Low: options.resolution = coastline::Resolution::Low; break;
    case Resolution::Intermediate: options.resolution = coastline::Resolution::Intermediate; break;
    }
    if (fieldGrid_)
        options.layers |= maprender::FieldGrid;
    if (!borders_)
        options.layers &= ~unsigned(maprender::Borders);
    if (greyLine_ == GreyLine::Off) {
        options.layers &= ~unsigned(maprender::Night);
    } else {
        const QDateTime when = greyLine_ == GreyLine::Chosen ? greyLineTime_ : QDateTime::currentDateTimeUtc();
        // The present to the minute, as the title shows it: a dial dragged
        // across a second's turn re-projects no night side.
        const qint64 seconds = when.toSecsSinceEpoch();
        options.time = std::chrono::sys_seconds(
            std::chrono::seconds(greyLine_ == GreyLine::Now ? seconds - seconds % 60 : seconds));
    }
    if (view_.antenna)
        options.beam = maprender::Beam{view_.antenna->heading, view_.antenna->beamWidth};
    return options;
}

MapPicture MapWindow::picture() const
{
    MapPicture picture;
    picture.options = options();
    picture.view = view_;
    return picture;
}

void MapWindow::refresh()
{
    const MapPicture picture = this->picture();
    canvas_->setPicture(picture);
    for (QAction *turning : {mnuMapTurnAntenna, mnuMapStopAntenna, mnuMapTurnLongPath}) {
        if (turning)
            turning->setEnabled(view_.target.has_value());
    }
    if (greyLine_ != GreyLine::Now || !isVisible())
        minute_.stop();
    else if (!minute_.isActive())
        minute_.start();
    describe();
    if (!coastlineNoticeGiven_ && isVisible() && checkedResolution_ != picture.options.resolution) {
        checkedResolution_ = picture.options.resolution;
        canvas_->waitForRender();
        const std::string problem = renderer_.coastlineProblem(picture.options.resolution);
        if (!problem.empty()) {
            coastlineNoticeGiven_ = true;
            setStatus(maprender::NoCoastlinesText(problem)); // said once
        }
    }
}

void MapWindow::describe()
{
    QString text = QStringLiteral("Map centred on %1").arg(view_.centreLocator);
    if (view_.target)
        text += QStringLiteral("; target %1, %2 km, bearing %3")
                    .arg(view_.target->locator, QString::number(view_.target->km), degreesText(view_.target->bearing));
    if (view_.antenna)
        text += QStringLiteral("; antenna %1").arg(degreesText(std::llround(view_.antenna->heading)));
    // Qt announces every setting, a repeat too: a screen reader hears only news.
    if (text != canvas_->accessibleDescription())
        canvas_->setAccessibleDescription(text);
}

void MapWindow::pointerAt(double lat, double lon)
{
    const DmsPosition there = NearestDmsPosition(lat, lon);
    // The window's own sums from the centre, as the dials would show them
    // with the point as the target.
    const GreatCircleResult course = GreatCircle(view_.centreLat, view_.centreLon, there);
    setStatus(QStringLiteral("%1  %2  %3 km, bearing %4")
                  .arg(LocatorOf(lat, lon), PositionText(lat, lon), QString::number(course.km),
                       degreesText(course.bearing)));
}

void MapWindow::pointerLeft() { setStatus(QString()); }

void MapWindow::setStatus(const QString &text) { lblMapStatus->setText(text); }

QString MapWindow::statusText() const { return lblMapStatus->text(); }

void MapWindow::chooseGreyLineTime()
{
    TextRequest request;
    request.title = QStringLiteral("Grey Line");
    request.prompt = QStringLiteral("Time (UTC), as 2026-06-21T12:00:");
    request.check = [](const QString &text) {
        return readUtc(text) ? TextCheck{true, {}}
                             : TextCheck{false, QStringLiteral("Type a date and time such as 2026-06-21T12:00.")};
    };
    const std::optional<QString> typed = setup_.platform->askText(this, request);
    const std::optional<QDateTime> time = typed ? readUtc(*typed) : std::nullopt;
    if (time) {
        greyLineTime_ = *time;
        greyLine_ = GreyLine::Chosen;
        writeSettings();
    }
    // A cancelled box leaves the mode that was checked.
    mnuGreyLineOff->setChecked(greyLine_ == GreyLine::Off);
    mnuGreyLineNow->setChecked(greyLine_ == GreyLine::Now);
    mnuGreyLineChosen->setChecked(greyLine_ == GreyLine::Chosen);
    refresh();
}

void MapWindow::mnuSaveMapAs_Click()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::SaveAs;
    request.flags = FileDialogFlag::OverwritePrompt | FileDialogFlag::HideReadOnly;
    request.title = QStringLiteral("Save Map As");
    request.filter = QStringLiteral("PNG picture (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF document (*.pdf)|*.pdf");
    request.defaultExtension = QStringLiteral("png");
    const QFileInfo last(lastSaved_);
    request.initialFileName = lastSaved_.isEmpty() ? QStringLiteral("map-%1.png").arg(view_.centreLocator) : last.fileName();
    request.initialFolder = lastSaved_.isEmpty() ? QString() : last.absolutePath();
    const QString path = setup_.platform->runFileDialog(this, request);
    if (path.isEmpty())
        return;
    const std::optional<maprender::FileFormat> format = maprender::FormatOfName(path.toStdString());
    if (!format) {
        setup_.platform->showMessage(
            this, QStringLiteral("The map is saved as PNG, SVG or PDF: end the name with .png, .svg or .pdf."),
            QString());
        return;
    }
    MapPage page;
    if (page_ == Page::A4)
        page.paper = maprender::Paper::A4;
    else if (page_ == Page::Letter)
        page.paper = maprender::Paper::Letter;
    else
        page.pixels = canvas_->size();
    // Written whole or not at all: a failed save leaves no half a map behind.
    QSaveFile file(path);
    canvas_->waitForRender();
    const bool saved = file.open(QIODevice::WriteOnly) && WriteMapPicture(renderer_, picture(), page, *format, file)
                       && file.commit();
    if (!saved) {
        setup_.platform->showMessage(
            this, QStringLiteral("The map could not be saved to %1: %2").arg(path, file.errorString()), QString());
        return;
    }
    lastSaved_ = path;
    writeSettings();
    setStatus(QStringLiteral("Saved to %1").arg(path));
}

void MapWindow::mnuPrintMap_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Great-circle map"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Map"));
    if (!setup_.platform->runDialog(dialog))
        return;
    canvas_->waitForRender();
    if (!PrintMapPicture(renderer_, picture(), printer))
        setup_.platform->showMessage(this, QStringLiteral("The map could not be printed."), QString());
    else
        setStatus(QStringLiteral("Sent to %1").arg(printer.outputFileName().isEmpty() ? printer.printerName()
                                                                                      : printer.outputFileName()));
}

// ------------------------------------------------------------ the service

namespace {

class MapWindowServiceImpl : public MapWindowService {
public:
    MapWindowServiceImpl(const MapWindowSetup &setup, MapWindowEvents events)
        : window_(std::make_unique<MapWindow>(setup, std::move(events)))
    {
    }

    void open() override
    {
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
    void show(const MapView &view) override { window_->showView(view); }
    bool isOpen() const override { return window_->isVisible(); }
    QWidget *window() override { return window_.get(); }

private:
    std::unique_ptr<MapWindow> window_;
};

} // namespace

std::unique_ptr<MapWindowService> MakeMapWindowService(const MapWindowSetup &setup, MapWindowEvents events)
{
    return std::make_unique<MapWindowServiceImpl>(setup, std::move(events));
}

} // namespace gridmark

// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// The main window in distance mode, driven through the dials' own
// notifications: single steps (change notifications) and thumb drags
// (scroll notifications). For each event it times the handler alone and
// then the repaint of the whole window that follows; between events it
// times a repaint with nothing changed, so both kinds of repaint share the
// same moments of a noisy machine.
//
// A repaint is every widget of the window marked for update and painted by
// the event loop, as an expose would: QWidget::repaint() on the main window
// would paint only the main window's own background, not its children.
//
// interaction_bench [--events N]   (N of each kind, default 10000)
#include "bench/table.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/platform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace gb = gridmark::bench;
using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

struct Series {
    std::vector<double> handler;      // the notification and its handlers
    std::vector<double> withRepaint;  // the same plus a repaint of the whole window
    std::vector<double> withOwnPaint; // the same plus the paint of what it changed
    std::vector<double> repaintAlone; // a repaint of the whole window, nothing changed
};

void repaintWindow(const std::vector<QWidget *> &widgets)
{
    for (QWidget *w : widgets)
        w->update();
    QCoreApplication::processEvents();
}

// Runs `events` events, each a call of `step(i)`. Half of them are followed
// by a repaint of the whole window, half by the event loop painting only
// what they changed; a repaint with nothing changed runs between them. The
// order swaps every round, so neither kind always comes first.
Series drive(QWidget &window, int events, const std::function<void(int)> &step)
{
    std::vector<QWidget *> widgets{&window};
    for (QWidget *w : window.findChildren<QWidget *>())
        widgets.push_back(w);
    Series s;
    int i = 0;
    auto eventThenFullRepaint = [&] {
        const auto t0 = Clock::now();
        step(i++);
        const auto t1 = Clock::now();
        repaintWindow(widgets);
        const auto t2 = Clock::now();
        s.handler.push_back(microseconds(t1 - t0));
        s.withRepaint.push_back(microseconds(t2 - t0));
    };
    auto eventThenOwnPaint = [&] {
        const auto t0 = Clock::now();
        step(i++);
        const auto t1 = Clock::now();
        QCoreApplication::processEvents();
        const auto t2 = Clock::now();
        s.handler.push_back(microseconds(t1 - t0));
        s.withOwnPaint.push_back(microseconds(t2 - t0));
    };
    auto repaintAlone = [&] {
        const auto t0 = Clock::now();
        repaintWindow(widgets);
        s.repaintAlone.push_back(microseconds(Clock::now() - t0));
    };
    for (int round = 0; i < events; ++round) {
        if (round % 2 == 0) {
            eventThenFullRepaint();
            repaintAlone();
        } else {
            repaintAlone();
            eventThenFullRepaint();
        }
        if (i < events)
            eventThenOwnPaint();
    }
    return s;
}

// 0, 1, ..., top, top - 1, ..., 1, 0, 1, ...: a dial swept to and fro.
int sweep(int i, int top)
{
    const int period = 2 * top;
    const int k = i % period;
    return k <= top ? k : period - k;
}

std::string us(double v) { return gb::Fixed(v, 1) + " µs"; }

void report(const char *kind, const Series &s)
{
    const double repaint = percentile(s.repaintAlone, 0.5);
    const double handlerMedian = percentile(s.handler, 0.5);
    const double handlerP99 = percentile(s.handler, 0.99);
    const double withRepaint = percentile(s.withRepaint, 0.5);
    const std::string n = " (" + std::to_string(s.handler.size()) + ")";
    gb::InfoRow(std::string(kind) + ", handler median" + n, us(handlerMedian), us(repaint) + " repaint",
                gb::Fixed(handlerMedian / repaint, 3) + "×");
    gb::BudgetRow(std::string(kind) + ", handler p99 vs one repaint" + n, us(handlerP99), us(repaint) + " repaint",
                  handlerP99 / repaint, gb::Limit::AtMost, 0.1);
    gb::BudgetRow(std::string(kind) + ", event + repaint vs repaint alone" + n, us(withRepaint),
                  us(repaint) + " repaint", withRepaint / repaint, gb::Limit::AtMost, 1.2);
    const double ownPaint = percentile(s.withOwnPaint, 0.5);
    gb::InfoRow(std::string(kind) + ", event + paint of what it changed" + n, us(ownPaint), us(repaint) + " repaint",
                gb::Fixed(ownPaint / repaint, 3) + "×");
}

} // namespace

int main(int argc, char *argv[])
{
    int events = 10000;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--events") == 0)
            events = std::max(1, std::atoi(argv[i + 1]));

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The dial pictures load from the working directory, as for a user who
    // starts the program from its folder.
    QDir::setCurrent(QStringLiteral(GRIDMARK_PROGRAM_DIR));

    // No saved position of the user's: every run starts from the default.
    const QTemporaryDir userDir;
    gridmark::frmGridmark window(gridmark::desktopPlatform(), QStringLiteral(GRIDMARK_PROGRAM_DIR), userDir.path());
    window.Form_Load();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("interaction_bench: the window was never exposed\n", stderr);
        return 1;
    }
    auto *cmdDist = window.findChild<QPushButton *>(QStringLiteral("cmdDist"));
    auto *vsbLongDeg = window.findChild<gridmark::Dial *>(QStringLiteral("vsbLongDeg"));
    auto *vsbLatDeg = window.findChild<gridmark::Dial *>(QStringLiteral("vsbLatDeg"));
    if (!cmdDist || !vsbLongDeg || !vsbLatDeg) {
        std::fputs("interaction_bench: cmdDist, vsbLongDeg or vsbLatDeg not found\n", stderr);
        return 1;
    }
    QTest::mouseClick(cmdDist, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (!window.formState().distanceMode) {
        std::fputs("interaction_bench: the Distance button did not start distance mode\n", stderr);
        return 1;
    }

    // A single step as an arrow click makes it: one change notification.
    // Stepping to and fro keeps every step a real change of value.
    bool up = true;
    auto dialStep = [&](int) {
        if (vsbLongDeg->value() == vsbLongDeg->maximum())
            up = false;
        else if (vsbLongDeg->value() == vsbLongDeg->minimum())
            up = true;
        vsbLongDeg->triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    };
    // A dragged thumb: the scroll bar moves its slider position while it is
    // held down, as its mouse-move handler does, so each new value is a
    // scroll notification.
    const int latTop = vsbLatDeg->maximum() - vsbLatDeg->minimum();
    auto thumbDrag = [&](int i) { vsbLatDeg->setSliderPosition(vsbLatDeg->minimum() + sweep(i + 1, latTop)); };

    // Each run is preceded by one that warms caches and glyphs.
    auto measure = [&](const auto &step) {
        drive(window, std::min(events, 500), step);
        return drive(window, events, step);
    };
    auto measureDrag = [&] {
        vsbLatDeg->setValue(vsbLatDeg->minimum());
        vsbLatDeg->setSliderDown(true);
        const Series s = measure(thumbDrag);
        vsbLatDeg->setSliderDown(false);
        return s;
    };
    const Series steps = measure(dialStep);
    const Series drags = measureDrag();

    // The same with the great-circle map open beside the window: every step
    // reaches it, and the event loop that paints the window paints the map.
    auto *mapItem = window.findChild<QAction *>(QStringLiteral("mnuGreatCircleMap"));
    if (!mapItem) {
        std::fputs("interaction_bench: no Great Circle Map item\n", stderr);
        return 1;
    }
    mapItem->trigger();
    QWidget *map = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMap") && w->isVisible())
            map = w;
    if (!map || !QTest::qWaitForWindowExposed(map)) {
        std::fputs("interaction_bench: the map window did not open\n", stderr);
        return 1;
    }
    const Series mapSteps = measure(dialStep);
    const Series mapDrags = measureDrag();

    report("dial steps (change)", steps);
    report("thumb drag (scroll)", drags);
    report("dial steps, map open", mapSteps);
    report("thumb drag, map open", mapDrags);
    return 0;
}

// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "bench/first_paint.h"
#include "bench/clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace gridmark::bench {
namespace {

void printMoment(const char *what)
{
    std::printf("%s %lld\n", what, MonotonicNs());
    std::fflush(stdout);
}

class FirstPaintFilter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !mapped_) {
            const auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed()) {
                mapped_ = true;
                printMoment("mapped");
            }
        }
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // A zero timer runs after the whole paint pass this event is part of.
            QTimer::singleShot(0, this, [] {
                printMoment("paint");
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool mapped_ = false;
    bool painted_ = false;
};

} // namespace

void ReportFirstPaintAndQuit()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintFilter);
}

} // namespace gridmark::bench

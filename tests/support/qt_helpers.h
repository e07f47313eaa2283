// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <functional>

// The named child of a window; a missing one ends the test program, as no
// test can go on without it.
template <typename T = QWidget> T *child(const QObject &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("no %s in the window", qPrintable(name));
    return found;
}

// The colour of the device pixel that holds a logical point of a grab, at
// any device pixel ratio.
inline QColor colourAt(const QImage &image, const QPointF &at)
{
    const QPointF device = at * image.devicePixelRatio();
    return image.pixelColor(int(std::floor(device.x())), int(std::floor(device.y())));
}

// Writes the whole file or ends the test program: a test whose own files
// are not there proves nothing.
inline void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(path));
}

// The first top-level window of that kind, or nullptr.
template <typename T> T *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(w))
            return found;
    return nullptr;
}

// Looks at the modal box once it is up, then closes it, so the desktop
// platform can be driven for real without a person.
template <typename Dialog>
void inspectNextModal(std::function<void(Dialog &)> look)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, look] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        look(*dialog);
        // What the look did may have closed it already.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

// Runs the event loop until the application is told to quit; -1 when it is
// not (the guard only keeps a broken build from hanging).
inline int runUntilQuit(const std::function<void()> &action)
{
    QTimer::singleShot(0, qApp, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
    guard.start(10000);
    return QApplication::exec();
}

#ifdef GRIDMARK_ARTIFACTS_DIR
// Keeps a picture of what the test drew, for a person to look at.
inline bool saveArtifact(const QImage &image, const QString &fileName)
{
    const QDir artifacts(QStringLiteral(GRIDMARK_ARTIFACTS_DIR));
    return QDir().mkpath(artifacts.path()) && image.save(artifacts.filePath(fileName));
}
#endif

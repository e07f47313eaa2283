// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Build-time tool: writes the dial faces into the program's directory and the
// icons into an icon folder. The build names the faces (the compass, the
// rotator, then their companions for twice the density) and the icon sizes.
//
//   gridmark-artwork PROGRAM_DIR ICON_DIR COMPASS ROTATOR DENSE_COMPASS DENSE_ROTATOR SIZE...
//
// Drawing uses paths only, so no QGuiApplication (and no display) is needed.

#include "assets/artwork.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

bool write(const QImage &image, const QDir &dir, const QString &name, const char *format)
{
    const QString path = dir.filePath(name);
    if (image.isNull() || !image.save(path, format)) {
        std::fprintf(stderr, "gridmark-artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: gridmark-artwork PROGRAM_DIR ICON_DIR COMPASS ROTATOR DENSE_COMPASS DENSE_ROTATOR SIZE...\n");
        return EXIT_FAILURE;
    }
    const QDir programDir(QString::fromLocal8Bit(argv[1]));
    const QDir iconDir(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(programDir.path()) || !QDir().mkpath(iconDir.path())) {
        std::fprintf(stderr, "gridmark-artwork: cannot create the output folders\n");
        return EXIT_FAILURE;
    }

    const auto name = [argv](int i) { return QString::fromLocal8Bit(argv[i]); };
    // Qt writes 24-bit BMP files from 32-bit images without alpha.
    bool ok = write(gridmark::drawCompassFace(1), programDir, name(3), "BMP");
    ok = write(gridmark::drawRotatorScale(1), programDir, name(4), "BMP") && ok;
    ok = write(gridmark::drawCompassFace(2), programDir, name(5), "BMP") && ok;
    ok = write(gridmark::drawRotatorScale(2), programDir, name(6), "BMP") && ok;

    for (int i = 7; i < argc; ++i) {
        char *end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 16 || size > 256) {
            std::fprintf(stderr, "gridmark-artwork: icon size %s is not 16 to 256\n", argv[i]);
            ok = false;
            continue;
        }
        ok = write(gridmark::drawProgramIcon(int(size)), iconDir,
                   QStringLiteral("gridmark-%1.png").arg(size), "PNG") && ok;
    }
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

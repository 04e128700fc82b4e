#include "RVScreenUnits.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

int screenPixelsPerInch()
{
    // Qt lays out text at the primary screen's resolution, rounded, and at 96 without a screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 0;
    return dpi >= 1 ? int(std::lround(dpi)) : 96;
}

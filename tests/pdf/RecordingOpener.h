#pragma once
// A desktop that records what it is asked to open instead of opening it.

#include "RVLinkOpener.h"

#include <QUrl>
#include <functional>
#include <vector>

struct RecordingOpener : RVLinkOpener {
    std::vector<QUrl> opened;
    // Runs as the file is opened, the export still under way.
    std::function<void()> whileOpening;

    bool startProgram(const QString &) override { return false; }
    bool openUrl(const QUrl &url) override
    {
        if (whileOpening)
            whileOpening();
        opened.push_back(url);
        return true;
    }
};

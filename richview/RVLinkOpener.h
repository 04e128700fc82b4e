#pragma once
// Following a hyperlink: its target handed to the desktop the way the desktop shell opens things. The
// desktop is reached through a small interface, so that tests see what would be started without
// starting anything.

#include <QString>

class QUrl;

class RVLinkOpener
{
public:
    virtual ~RVLinkOpener() = default;
    // Starts the program (an absolute path), without arguments and without waiting for it.
    virtual bool startProgram(const QString &program) = 0;
    // Hands the address to the desktop's opener (xdg-open).
    virtual bool openUrl(const QUrl &url) = 0;
};

// The real desktop.
class RVDesktopOpener : public RVLinkOpener
{
public:
    bool startProgram(const QString &program) override;
    bool openUrl(const QUrl &url) override;
};

// Opens a link's target: the name of a program on PATH starts that program; anything else (a web
// address, a document, a folder) goes to the desktop's opener, read as a user would type it. False
// when it cannot be opened: an empty target, a local file or folder that does not exist, or an
// opener that refuses.
bool openLinkTarget(const QString &target, RVLinkOpener &opener);

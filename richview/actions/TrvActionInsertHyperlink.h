#pragma once
// Insert > Hyperlink: the hyperlink dialog for a new link at the caret, on the selected text, or for
// the link the caret stands in. It also follows links (goToLink), through an opener that tests
// replace.

#include "TrvAction.h"

#include <memory>

class RVLinkOpener;

class TrvActionInsertHyperlink : public TrvAction
{
    Q_OBJECT
public:
    TrvActionInsertHyperlink(RVActionContext &context, QObject *parent);
    ~TrvActionInsertHyperlink() override;

    void execute() override;
    void update() override; // disabled in a read-only document

    // Opens a link's target (its item's tag) as the desktop opens things; when that fails, says so
    // in a message.
    void goToLink(const QString &target);
    void setLinkOpener(std::unique_ptr<RVLinkOpener> opener);

private:
    std::unique_ptr<RVLinkOpener> opener_;
};

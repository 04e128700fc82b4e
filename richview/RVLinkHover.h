#pragma once
// What the editor shows of a hyperlink under the mouse: the link in its style's hover colours (red
// for a style without one), its target as a tool tip, and, while Ctrl is held (a Ctrl+click follows
// the link), a pointing hand. The number of a note has the note's text as its tool tip. None of it
// touches the document.

#include "RVHyperlinks.h"

#include <QObject>
#include <QPoint>
#include <optional>

class TRichViewEdit;

class RVLinkHover : public QObject
{
    Q_OBJECT
public:
    // Watches the editor's view; the editor owns it.
    explicit RVLinkHover(TRichViewEdit &editor);

    // The link drawn in its hover colours, if any.
    const std::optional<rvlinks::RVLink> &hovered() const { return hovered_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchDocument();
    void follow(const QPoint &point, Qt::KeyboardModifiers modifiers);
    void setHovered(const std::optional<rvlinks::RVLink> &link);
    void showHand(bool hand);

    TRichViewEdit &editor_;
    std::optional<rvlinks::RVLink> hovered_;
    std::optional<Qt::CursorShape> shapeBeforeHand_;
};

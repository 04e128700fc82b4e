/*
 * Highlights the link under the mouse in its text style's hover colours and shows a pointing hand
 * while Ctrl is held over it; tooltips show a link's target or else a note's text. Event filters
 * on the viewport (mouse moves, leaving, tooltips) and on the editor (the Ctrl key) feed follow,
 * which looks up the link at the point and hands it to setHovered and showHand. The hover and the
 * hand are dropped on every content change of the document, and watchDocument connects to each
 * document that replaces the old one.
 */
#include "RVLinkHover.h"

#include "TRichViewEdit.h"

#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QToolTip>

namespace {

// The hover colour of link text whose style has none of its own.
constexpr RVColor kDefaultHoverColor = 0x0000FF; // red (0x00BBGGRR)

} // namespace

RVLinkHover::RVLinkHover(TRichViewEdit &editor)
    : QObject(&editor)
    , editor_(editor)
{
    // Without mouse tracking the viewport gets MouseMove only while a button is held, so hovering
    // alone would not update the highlight.
    editor.viewport()->setMouseTracking(true);
    editor.viewport()->installEventFilter(this);
    // Key events go to the editor, not its viewport, so the editor is filtered as well for Ctrl.
    editor.installEventFilter(this);
    watchDocument();
    connect(&editor, &TRichViewEdit::documentReplaced, this, &RVLinkHover::watchDocument);
}

void RVLinkHover::watchDocument()
{
    // Positions mean other text once the document changes; the next move of the mouse tells again.
    const auto forget = [this] {
        setHovered(std::nullopt);
        showHand(false);
    };
    forget();
    // Each replaced document gets this connection again through documentReplaced.
    connect(editor_.document(), &QTextDocument::contentsChange, this, forget);
}

bool RVLinkHover::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == editor_.viewport()) {
            const auto *move = static_cast<QMouseEvent *>(event);
            follow(move->position().toPoint(), move->modifiers());
        }
        break;
    case QEvent::Leave:
        if (watched == editor_.viewport()) {
            setHovered(std::nullopt);
            showHand(false);
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Ctrl pressed or let go over a link, the mouse standing still.
        if (watched == &editor_ && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control)
            follow(editor_.viewport()->mapFromGlobal(QCursor::pos()), static_cast<QKeyEvent *>(event)->modifiers());
        break;
    case QEvent::ToolTip:
        if (watched == editor_.viewport()) {
            const auto *help = static_cast<QHelpEvent *>(event);
            if (const std::optional<rvlinks::RVLink> link = editor_.linkAtPoint(help->pos()))
                QToolTip::showText(help->globalPos(), link->target, editor_.viewport());
            else if (const QString note = editor_.noteTextAtPoint(help->pos()); !note.isEmpty())
                QToolTip::showText(help->globalPos(), note, editor_.viewport());
            else
                QToolTip::hideText();
            // Returning true keeps the event from going on to the viewport's own tooltip handling.
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void RVLinkHover::follow(const QPoint &point, Qt::KeyboardModifiers modifiers)
{
    // A point outside the viewport, as when Ctrl is pressed with the mouse elsewhere, finds no
    // link, which clears the hover.
    const std::optional<rvlinks::RVLink> link =
        editor_.viewport()->rect().contains(point) ? editor_.linkAtPoint(point) : std::nullopt;
    if (link != hovered_)
        setHovered(link);
    // The hand needs both a link and Ctrl held; otherwise showHand(false) brings back the earlier
    // shape.
    showHand(link && (modifiers & Qt::ControlModifier));
}

void RVLinkHover::setHovered(const std::optional<rvlinks::RVLink> &link)
{
    if (link == hovered_)
        return;
    hovered_ = link;
    // Each run of the link in its own style's hover colours, drawn over the text as a selection is.
    QList<QTextEdit::ExtraSelection> selections;
    if (link) {
        const TRVStyle &sheet = editor_.rvStyle();
        // Only the fragments of the paragraph holding link->start are walked; any part of the
        // range beyond that paragraph gets no highlight.
        const QTextBlock block = editor_.document()->findBlock(link->start);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Clips the fragment to the link: for a link 10..20 and a fragment at 15 of length 10,
            // from is 15 and to is 20.
            const int from = std::max(link->start, f.position()), to = std::min(link->end, f.position() + f.length());
            const int no = textStyleNo(f.charFormat());
            // Fragments outside the link, or whose text style number is not in the style sheet,
            // are left unhighlighted.
            if (from >= to || no < 0 || std::size_t(no) >= sheet.TextStyles.size())
                continue;
            const RVTextStyle &style = sheet.TextStyles[std::size_t(no)];
            QTextEdit::ExtraSelection hover{QTextCursor(editor_.document()), {}};
            hover.cursor.setPosition(from);
            hover.cursor.setPosition(to, QTextCursor::KeepAnchor);
            hover.format.setForeground(toQColor(style.hoverColor == rvNoColor ? kDefaultHoverColor : style.hoverColor));
            if (style.hoverBackColor != rvNoColor)
                hover.format.setBackground(toQColor(style.hoverBackColor));
            selections << hover;
        }
    }
    // The whole list is replaced, so an empty list from a cleared hover takes the old highlight
    // away.
    editor_.setExtraSelections(selections);
}

void RVLinkHover::showHand(bool hand)
{
    QWidget *view = editor_.viewport();
    // The shape is saved only on the first switch to the hand, so repeated calls never save the
    // hand itself as the shape to restore.
    if (hand && !shapeBeforeHand_) {
        shapeBeforeHand_ = view->cursor().shape();
        view->setCursor(Qt::PointingHandCursor);
    } else if (!hand && shapeBeforeHand_) {
        view->setCursor(*shapeBeforeHand_);
        shapeBeforeHand_.reset();
    }
}

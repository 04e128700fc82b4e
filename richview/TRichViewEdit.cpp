#include "TRichViewEdit.h"

#include "RVTextPlan.h"

#include "RVEmbeddedItems.h"
#include "formats/RvfContent.h"

#include "BusyCursor.h"
#include "RVCheckpointItems.h"
#include "RVCheckpointMarks.h"
#include "HtmlImport.h"
#include "HtmlWriter.h"
#include "LayoutDeferral.h"
#include "RVDeleteProtection.h"
#include "RVLazyLayout.h"
#include "RVListMarkerPainting.h"
#include "RVLinkHover.h"
#include "RVLiveSpelling.h"
#include "RVParagraphPainter.h"
#include "RVRestyle.h"
#include "RVTableBackgrounds.h"
#include "RVScrollBarStyle.h"
#include "RVPicture.h"
#include "RVProgress.h"
#include "RVTableEditing.h"
#include "RVThreadPriority.h"
#include "RVText.h"
#include "RtfFormat.h"
#include "RtfWriter.h"
#include "RvfDocumentIO.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <memory>
#include <optional>
#include <vector>

TRichViewEdit::TRichViewEdit(QWidget *parent)
    : QTextEdit(parent)
{
    attach();
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(kTextWidth);
    setTabChangesFocus(false);
    auto *barStyle = new RVScrollBarStyle(this);
    horizontalScrollBar()->setStyle(barStyle);
    verticalScrollBar()->setStyle(barStyle);
    setAcceptRichText(true);
    setCurrentCharFormat(doc_.style().charFormat(0));
    connect(this, &QTextEdit::cursorPositionChanged, this, &TRichViewEdit::onCursorMoved);
    connect(&doc_, &RVDocument::backgroundChanged, viewport(), qOverload<>(&QWidget::update));
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { clipboardChecked_ = false; });
    spelling_ = std::make_unique<RVLiveSpelling>(*this);
    new RVLinkHover(*this);
}

void TRichViewEdit::attach()
{
    QTextDocument *text = doc_.textDocument();
    // The layout comes first: the one Qt makes for a document that has none would lay all of a large
    // one out.
    chooseLayoutOf(*text);
    setDocument(text);
    // A document that grows large gets the layout for large documents once the change is over.
    documentWatch_.drop();
    wholeText_ = {};
    documentWatch_ << connect(text, &QTextDocument::contentsChanged, this, [this] {
        wholeText_ = {};
        if (!layoutChoiceScheduled_) {
            layoutChoiceScheduled_ = true;
            QMetaObject::invokeMethod(this, [this] { chooseLayout(); }, Qt::QueuedConnection);
        }
    });
    // A new step takes the place of what could be redone, in this document and in those after it.
    documentWatch_ << connect(text, &QTextDocument::undoCommandAdded, this, [this] {
        bulkSteps_.stepAdded(document()->availableUndoSteps());
        swaps_.dropRedo();
    });
    bulkSteps_.clear();
    if (spelling_)
        spelling_->watch();
    emit documentReplaced();
}

void TRichViewEdit::showDocument(std::unique_ptr<RVDocument> incoming)
{
    swaps_.clear();
    QTextDocument *outgoing = document();
    doc_.swap(*incoming);
    outgoing->disconnect(); // nothing follows the document that goes
    attach();
    setTextCursor(QTextCursor(document()));
    // Qt's layout runs timers of this thread, which cannot be stopped from another; a document laid
    // out by it is small (or about to get ours) and goes at once.
    if (qobject_cast<RVLazyLayout *>(outgoing->documentLayout()))
        disposal_.dispose(std::move(incoming));
}

TRichViewEdit::~TRichViewEdit() = default;

void TRichViewEdit::setOnSpellingCheck(std::function<void(const QString &, int, bool &)> check)
{
    spelling_->setCheck(std::move(check));
}

std::string TRichViewEdit::getSelText(RVProgress *progress) const
{
    // Selected cells read as their texts in reading order, a paragraph each: the positions between
    // the selection's ends take in cells outside it and leave out the last cell's text.
    const std::vector<QTextCursor> cells = rvtable::selectedCellContents(textCursor());
    const QTextCursor selection = textCursor();
    const int end = document()->characterCount() - 1;
    if (cells.empty() && selection.selectionStart() == 0 && selection.selectionEnd() == end
        && end >= LayoutDeferral::kBulkChange) {
        // The characters of a large document read whole are kept until it changes: a command that
        // changes all of them starts from them (see replaceWholeTextAside) instead of copying them again.
        RVProgressStep copy(progress, 0, 400), convert(progress, 400, 1000);
        std::optional<QString> raw = rvtext::rawText(*document(), end, copy.get());
        if (!raw)
            return {};
        std::string text = rvtext::to1251(*raw, convert.get());
        wholeText_ = {document(), document()->revision(), std::move(*raw)};
        return text;
    }
    if (cells.empty())
        return rvtext::selectedText1251(selection, progress);
    std::string text;
    for (const QTextCursor &cell : cells) {
        if (&cell != &cells.front())
            text += "\r\n";
        text += rvtext::selectedText1251(cell);
    }
    return text;
}

std::string TRichViewEdit::getText() const
{
    return rvtext::documentText1251(*doc_.textDocument());
}

QString TRichViewEdit::getSelUnicode() const
{
    return textCursor().selectedText();
}

bool TRichViewEdit::hasSelectedText() const
{
    const QTextCursor c = textCursor();
    for (int pos = c.selectionStart(), end = c.selectionEnd(); pos < end; ++pos)
        if (!rvtext::givesNoText(document()->characterAt(pos)))
            return true;
    return false;
}

TRichViewEdit::PausedPainting::PausedPainting(TRichViewEdit &editor, bool active)
    : viewport_(active && editor.viewport()->updatesEnabled() ? editor.viewport() : nullptr)
{
    if (viewport_)
        viewport_->setUpdatesEnabled(false);
}

TRichViewEdit::PausedPainting::~PausedPainting()
{
    if (viewport_)
        viewport_->setUpdatesEnabled(true);
}

void TRichViewEdit::insertText(const std::string &text, RVProgress *progress)
{
    if (!text.empty())
        insertParagraphs(rvtext::paragraphsFrom1251(text), progress);
}

void TRichViewEdit::insertUnicode(const QString &text, RVProgress *progress)
{
    if (!text.isEmpty())
        insertParagraphs(rvtext::paragraphsFromUnicode(text), progress);
}

void TRichViewEdit::insertParagraphs(const QString &paragraphs, RVProgress *progress)
{
    if (isReadOnly())
        return;
    QTextCursor c = textCursor();
    const bool bulk = paragraphs.size() + (c.selectionEnd() - c.selectionStart()) >= LayoutDeferral::kBulkChange;
    const int before = document()->availableUndoSteps();
    const PausedPainting paused(*this, progress != nullptr);
    if (!rvtext::insertParagraphs(c, paragraphs, doc_.style().charFormat(curTextStyleNo()), progress)) {
        bulkSteps_.moved(document()->availableUndoSteps());
        return;
    }
    // The editor's own caret has moved to the end of the insertion with the edit. After a bulk
    // change it is left there without scrolling to it: showing it would mean laying out everything
    // above it at once instead of lazily.
    if (bulk)
        bulkSteps_.add(before, document()->availableUndoSteps());
    else
        setTextCursor(c);
}

bool TRichViewEdit::replaceSelectionInPlace(const std::string &oldText, const std::string &newText,
                                            RVProgress *progress)
{
    if (oldText.size() != newText.size() || isReadOnly())
        return false;
    const QTextCursor sel = textCursor();
    bool matches = false;
    RVProgressStep compare(progress, 0, 400), apply(progress, 400, 1000);
    // Selected cells stand for their texts in reading order, as getSelText reads them.
    std::vector<rvtext::TextRange> ranges;
    for (const QTextCursor &cell : rvtable::selectedCellContents(sel))
        ranges.push_back({cell.selectionStart(), cell.selectionEnd()});
    if (ranges.empty())
        ranges.push_back({sel.selectionStart(), sel.selectionEnd()});
    const bool whole = sel.selectionStart() == 0 && sel.selectionEnd() == document()->characterCount() - 1;
    if (whole && sel.selectionEnd() >= LayoutDeferral::kBulkChange && ranges.size() == 1
        && qobject_cast<RVLazyLayout *>(document()->documentLayout()))
        if (const std::optional<bool> replaced = replaceWholeTextAside(oldText, newText, progress))
            return *replaced;
    const std::vector<rvtext::Replacement> changes =
        rvtext::inPlaceReplacements(*document(), ranges, oldText, newText, &matches, compare.get());
    if (changes.empty())
        return matches;
    qint64 changedChars = 0;
    for (const auto &r : changes)
        changedChars += r.text.size();
    const bool bulk = changedChars >= LayoutDeferral::kBulkChange;
    // Painting stops first: moving the caret and holding the layout back ask for repaints, which
    // would lay out what is shown for no width at all.
    const PausedPainting paused(*this, progress != nullptr);
    // As after any insertion the caret ends behind the changed text, without a selection. It is put
    // there first: replacements of equal length before it leave it where it is, so the editor never
    // has to lay out the changed text at once to place it (see insertParagraphs).
    QTextCursor caret = sel;
    caret.clearSelection();
    caret.setPosition(sel.selectionEnd());
    setTextCursor(caret);
    const LayoutDeferral deferral(document(), bulk);
    const int before = document()->availableUndoSteps();
    QTextCursor c(document());
    c.beginEditBlock();
    // From the back, so the positions still to come stay valid.
    qint64 done = 0;
    bool going = true;
    for (auto r = changes.rbegin(); going && r != changes.rend(); ++r) {
        c.setPosition(r->position);
        c.setPosition(r->position + int(r->text.size()), QTextCursor::KeepAnchor);
        c.insertText(r->text, r->format);
        done += r->text.size();
        going = keepGoing(apply.get(), done, changedChars);
    }
    c.endEditBlock();
    if (!going) {
        rvtext::undoCancelled(*document());
        bulkSteps_.moved(document()->availableUndoSteps());
        setTextCursor(sel);
        return false;
    }
    if (bulk)
        bulkSteps_.add(before, document()->availableUndoSteps());
    return true;
}

std::optional<bool> TRichViewEdit::replaceWholeTextAside(const std::string &oldText, const std::string &newText,
                                                         RVProgress *progress)
{
    // Qt changes millions of paragraphs in place several times slower than it builds them, and
    // keeps every piece for undo: a document of text alone is built anew from the changed
    // characters, on a thread of its own, and the one before kept whole for undo.
    QTextDocument &text = *document();
    RVTextPlan plan(text);
    if (plan.holdsMoreThanText())
        return std::nullopt;
    RVProgressStep copy(progress, 0, 100), change(progress, 100, 150), build(progress, 150, 1000);
    std::optional<QString> raw = wholeText_.document == &text && wholeText_.revision == text.revision()
                                     ? std::optional(std::move(wholeText_.text))
                                     : rvtext::rawText(text, text.characterCount() - 1, copy.get());
    wholeText_ = {};
    bool changes = false;
    std::optional<QString> changed =
        raw ? rvtext::changedCharacters(std::move(*raw), oldText, newText, &changes, change.get()) : std::nullopt;
    if (!changed || !changes)
        return changed.has_value(); // a mismatch or Cancel; or nothing to change
    // What the document holds besides its text and style sheet comes along; it is set before the
    // new document is laid out.
    const RVLayout layout = doc_.layout();
    const RVColor background = doc_.background();
    const RVBackgroundPicture picture = doc_.backgroundPicture();
    const RVPageSetup setup = doc_.pageSetup();
    std::array<RVEmbeddedContent, kRVPagePartLast + 1> parts;
    for (int p = 0; p <= kRVPagePartLast; ++p)
        parts[std::size_t(p)] = doc_.pagePart(RVPagePart(p));
    const QFont font = text.defaultFont();
    const QString title = text.metaInformation(QTextDocument::DocumentTitle);
    // The paragraphs are walked here while the document is built from what the walk found so far.
    bool filled = false;
    std::unique_ptr<RVDocument> built = buildAside(
        [&](RVDocument &doc, RVProgress *watch) {
            doc.setLayout(layout);
            doc.setBackground(background);
            doc.setBackgroundPicture(picture);
            doc.setPageSetup(setup);
            for (int p = 0; p <= kRVPagePartLast; ++p)
                doc.setPagePart(RVPagePart(p), parts[std::size_t(p)]);
            doc.textDocument()->setDefaultFont(font);
            doc.textDocument()->setMetaInformation(QTextDocument::DocumentTitle, title);
            // A hundred megabytes are let go of here, not on the window's thread.
            const QString characters = std::move(*changed);
            filled = plan.build(*doc.textDocument(), characters, watch);
        },
        build.get(), [&plan] { return plan.walkOn(); });
    if (!built || !filled) {
        if (built)
            disposal_.dispose(std::move(built));
        // Cancel leaves the document as it was; one with more than text is changed in place.
        return plan.holdsMoreThanText() ? std::nullopt : std::optional(false);
    }
    built->textDocument()->setModified(true);
    // The change is a new step: what could be redone in the document before it is gone.
    text.clearUndoRedoStacks(QTextDocument::RedoStack);
    // As after any insertion the caret ends behind the changed text, without a selection; the view
    // stays where it was.
    const int end = textCursor().selectionEnd();
    swaps_.changed(exchangeDocument({std::move(built), end, end, cursorForPosition(QPoint(0, 0)).position(), {}}));
    return true;
}

RVSearchStatus TRichViewEdit::find(const RVSearchQuery &query)
{
    QTextCursor c = textCursor();
    const RVSearchStatus status = rvsearch::find(c, query);
    if (status == RVSearchStatus::Found)
        setTextCursor(c);
    return status;
}

RVReplaceResult TRichViewEdit::replace(const RVSearchQuery &query, const QString &replacement)
{
    const RVSearchStatus usable = rvsearch::check(query);
    if (usable != RVSearchStatus::Found)
        return {usable};
    if (isReadOnly())
        return {RVSearchStatus::ReadOnly};
    QTextCursor c = textCursor();
    const int start = c.selectionStart(), end = c.selectionEnd();
    if (!c.hasSelection() || !rvsearch::isMatch(*document(), query, start, end))
        return {find(query)};
    if (RVDeleteProtection(*document(), doc_.style()).holds(start, end))
        return {RVSearchStatus::Protected};
    const QString text = rvsearch::replacementText(replacement);
    if (!rvsearch::replacingFits(document()->characterCount(), 1, end - start, text.size()))
        return {RVSearchStatus::TooLarge};
    replaceMatches({start}, end - start, text);
    // The next match is looked for beyond the replacement, not in it.
    c.setPosition(query.options.direction == RVSearchDirection::Up ? start : start + int(text.size()));
    setTextCursor(c);
    return {find(query), 1};
}

RVReplaceResult TRichViewEdit::replaceAll(const RVSearchQuery &query, const QString &replacement)
{
    const RVSearchStatus usable = rvsearch::check(query);
    if (usable != RVSearchStatus::Found)
        return {usable};
    if (isReadOnly())
        return {RVSearchStatus::ReadOnly};
    std::vector<int> starts = rvsearch::findAll(*document(), query);
    if (starts.empty())
        return {RVSearchStatus::NotFound};
    const int length = int(query.text.size());
    const RVDeleteProtection protection(*document(), doc_.style());
    std::erase_if(starts, [&](int start) { return protection.holds(start, start + length); });
    if (starts.empty())
        return {RVSearchStatus::Protected};
    const QString text = rvsearch::replacementText(replacement);
    if (!rvsearch::replacingFits(document()->characterCount(), qint64(starts.size()), length, text.size()))
        return {RVSearchStatus::TooLarge};
    replaceMatches(starts, length, text);
    return {RVSearchStatus::Found, int(starts.size())};
}

void TRichViewEdit::replaceMatches(const std::vector<int> &starts, int length, const QString &text)
{
    // Qt lays out again, at once, everything from the first change to the last: matches spread
    // over the document make a bulk change even when few characters change.
    const qint64 extent = qint64(starts.back()) - starts.front() + length + qint64(starts.size()) * text.size();
    const bool bulk = extent >= LayoutDeferral::kBulkChange;
    const LayoutDeferral deferral(document(), bulk);
    const int before = document()->availableUndoSteps();
    rvsearch::replaceMatches(*document(), starts, length, text);
    if (bulk)
        bulkSteps_.add(before, document()->availableUndoSteps());
}

void TRichViewEdit::deselect()
{
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
}

void TRichViewEdit::selectCurrentWord()
{
    QTextCursor c = textCursor();
    c.select(QTextCursor::WordUnderCursor);
    setTextCursor(c);
}

void TRichViewEdit::selectCurrentLine()
{
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TRichViewEdit::deleteSelection()
{
    QTextCursor c = textCursor();
    if (!c.hasSelection() || isReadOnly() || !canDelete())
        return;
    c.removeSelectedText();
    setTextCursor(c);
}

void TRichViewEdit::cutSelection()
{
    if (!textCursor().hasSelection() || isReadOnly() || !canDelete())
        return;
    copy();
    deleteSelection();
}

bool TRichViewEdit::clipboardCanBePasted() const
{
    if (!clipboardChecked_) {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        clipboardPasteable_ = data && canInsertFromMimeData(data);
        clipboardChecked_ = true;
    }
    return clipboardPasteable_;
}

bool TRichViewEdit::canDelete() const
{
    // This runs on every key press (shortcut update), on selections of any size: the protection
    // looks at the document's formats first.
    const QTextCursor c = textCursor();
    return !c.hasSelection() || !RVDeleteProtection(*document(), doc_.style()).holds(c.selectionStart(), c.selectionEnd());
}

bool TRichViewEdit::isModified() const
{
    return document()->isModified();
}

void TRichViewEdit::setModified(bool modified)
{
    if (!modified) // saved: the documents undo and redo would bring back are not what the file holds
        swaps_.markModified();
    document()->setModified(modified);
}

void TRichViewEdit::caretLineCol(int &line, int &column) const
{
    const QTextCursor c = textCursor();
    line = c.blockNumber() + 1;
    column = c.positionInBlock() + 1;
}

int TRichViewEdit::itemCount() const
{
    return doc_.itemCount();
}

int TRichViewEdit::curTextStyleNo() const
{
    return textStyleNo(textCursor().charFormat());
}

int TRichViewEdit::curParaStyleNo() const
{
    return paraStyleNo(textCursor().blockFormat());
}

void TRichViewEdit::applyTextStyle(int no)
{
    const TRVStyle &sheet = doc_.style();
    no = no >= 0 && std::size_t(no) < sheet.TextStyles.size() ? no : 0;
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        setCurrentCharFormat(sheet.charFormat(no)); // for the text typed next
        onCursorMoved();
        return;
    }
    // Applying a style clears the tags of the items it covers, link targets with them; pictures,
    // controls and checkpoints stay.
    editAsOneStep(c.selectionEnd() - c.selectionStart(), [&](QTextCursor &edit) {
        rvrestyle::restyleText(edit, sheet, c.selectionStart(), c.selectionEnd(), [no](int) { return no; },
                               rvrestyle::Tags::Clear);
    });
}

void TRichViewEdit::applyParaStyle(int no)
{
    const TRVStyle &sheet = doc_.style();
    no = no >= 0 && std::size_t(no) < sheet.ParaStyles.size() ? no : 0;
    const QTextCursor c = textCursor();
    editAsOneStep(c.selectionEnd() - c.selectionStart(), [&](QTextCursor &edit) {
        rvrestyle::restyleParagraphs(edit, sheet, c.selectionStart(), c.selectionEnd(), [no](int) { return no; });
    });
}

void TRichViewEdit::editAsOneStep(qsizetype extent, const std::function<void(QTextCursor &)> &edit)
{
    if (isReadOnly())
        return;
    const bool bulk = extent >= LayoutDeferral::kBulkChange;
    const int stepsBefore = document()->availableUndoSteps();
    {
        const LayoutDeferral deferral(document(), bulk);
        QTextCursor c(document());
        c.beginEditBlock();
        edit(c);
        c.endEditBlock();
        rvtable::flattenTooDeep(c);
    }
    if (bulk && document()->availableUndoSteps() > stepsBefore)
        bulkSteps_.add(stepsBefore, document()->availableUndoSteps());
    onCursorMoved();
}

void TRichViewEdit::undo()
{
    if (!document()->isUndoAvailable()) {
        if (swaps_.canUndo() && !isReadOnly())
            swaps_.undone(exchangeDocument(swaps_.takeUndo()));
        return;
    }
    if (bulkSteps_.undoesBulk(document()->availableUndoSteps()))
        undoRedoBulkStep(true);
    else
        QTextEdit::undo();
    bulkSteps_.moved(document()->availableUndoSteps());
}

void TRichViewEdit::redo()
{
    if (!document()->isRedoAvailable()) {
        if (swaps_.canRedo() && !isReadOnly())
            swaps_.redone(exchangeDocument(swaps_.takeRedo()));
        return;
    }
    if (bulkSteps_.redoesBulk(document()->availableUndoSteps()))
        undoRedoBulkStep(false);
    else
        QTextEdit::redo();
    bulkSteps_.moved(document()->availableUndoSteps());
}

void TRichViewEdit::undoRedoBulkStep(bool undo)
{
    // Through the document rather than the widget, so the caret is not scrolled into view (see
    // insertText).
    const LayoutDeferral deferral(document());
    if (undo)
        document()->undo();
    else
        document()->redo();
}

void TRichViewEdit::clearUndo()
{
    document()->clearUndoRedoStacks();
    bulkSteps_.clear();
    swaps_.clear();
}

bool TRichViewEdit::isUndoAvailable() const
{
    return document()->isUndoAvailable() || swaps_.canUndo();
}

bool TRichViewEdit::isRedoAvailable() const
{
    return document()->isRedoAvailable() || swaps_.canRedo();
}

RVSwapHistory::Entry TRichViewEdit::exchangeDocument(RVSwapHistory::Entry incoming)
{
    const QTextCursor caret = textCursor();
    RVSwapHistory::Entry outgoing{std::move(incoming.document), caret.anchor(), caret.position(),
                                  cursorForPosition(QPoint(0, 0)).position(), bulkSteps_};
    QTextDocument *shownBefore = document();
    doc_.swap(*outgoing.document);
    // The document put aside may be shown again: what follows the one shown lets go of it, but
    // its own layout and model keep following it.
    shownBefore->disconnect(this);
    QObject *layoutBefore = shownBefore->findChild<QAbstractTextDocumentLayout *>(QString(), Qt::FindDirectChildrenOnly);
    for (QObject *follower : findChildren<QObject *>()) {
        shownBefore->disconnect(follower);
        if (layoutBefore)
            layoutBefore->disconnect(follower);
    }
    shownBefore->disconnect(spelling_.get());
    attach();
    bulkSteps_ = incoming.bulkSteps;
    const int end = document()->characterCount() - 1;
    QTextCursor c(document());
    c.setPosition(std::clamp(incoming.anchor, 0, end));
    c.setPosition(std::clamp(incoming.position, 0, end), QTextCursor::KeepAnchor);
    setTextCursor(c);
    // The view shows the paragraph it showed at its top. The paragraph before it is laid out first:
    // the view's first look lays out what touches its top edge, which would move the paragraph.
    const QTextBlock top = document()->findBlock(std::clamp(incoming.shownFrom, 0, end));
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    if (top.previous().isValid())
        layout->blockBoundingRect(top.previous());
    verticalScrollBar()->setValue(int(std::ceil(layout->blockBoundingRect(top).top())));
    onCursorMoved();
    return outgoing;
}

void TRichViewEdit::clearDocument(RVProgress *progress)
{
    // Qt frees a large document's paragraphs, undo history and layout in one go, which holds the
    // window for a tenth of a second per hundred megabytes; with a watcher, an empty document takes
    // its place at once and the large one is let go of aside. (A document with tables is emptied
    // where it is.)
    QTextDocument &text = *document();
    if (progress && text.characterCount() >= RVLazyLayout::kLargeDocument && text.rootFrame()->childFrames().isEmpty()) {
        showDocument(emptyDocument(doc_.style()));
    } else {
        spelling_->hold();
        const auto checkOnceChanged = qScopeGuard([this] { spelling_->restart(); });
        doc_.clear();
        bulkSteps_.clear();
        swaps_.clear();
        setTextCursor(QTextCursor(document()));
    }
    setCurrentCharFormat(doc_.style().charFormat(0));
    onCursorMoved();
}

std::unique_ptr<RVDocument> TRichViewEdit::emptyDocument(const TRVStyle &style)
{
    auto empty = std::make_unique<RVDocument>();
    empty->style() = style;
    empty->clear();
    return empty;
}

namespace {

// The reader stands behind the window, which polls it and repaints, but not so far that other work
// of the program would hold it up.
constexpr int kReaderNicenessSteps = 5;

} // namespace

bool TRichViewEdit::replaceDocumentAside(const std::function<void(RVDocument &, RVProgress *)> &fill,
                                         RVProgress *progress)
{
    std::unique_ptr<RVDocument> read = buildAside(fill, progress);
    if (!read)
        return false;
    showDocument(std::move(read));
    onCursorMoved();
    return true;
}

std::unique_ptr<RVDocument> TRichViewEdit::buildAside(const std::function<void(RVDocument &, RVProgress *)> &fill,
                                                      RVProgress *progress, const std::function<bool()> &alongside)
{
    QThread *here = thread();
    const qreal width = lineWrapColumnOrWidth();
    const TRVStyle style = doc_.style();
    auto [read, complete] = runAsideWatched(
        [&](RVProgress *watch) {
            if (watch) // on a thread of its own
                standBehindTheWindow(kReaderNicenessSteps);
            std::unique_ptr<RVDocument> doc = emptyDocument(style);
            fill(*doc, watch);
            const bool stopped = !keepGoing(watch, 1, 1);
            // The layout for large documents estimates every paragraph's height at the first look,
            // which is done here at the width the editor will show the document at.
            QTextDocument &text = *doc->textDocument();
            text.clearUndoRedoStacks(); // filling it is no edit to take back
            chooseLayoutOf(text);
            text.setPageSize(QSizeF(width, -1));
            doc->moveToThread(here);
            return std::pair(std::move(doc), !stopped);
        },
        progress, alongside);
    if (!complete) {
        disposal_.dispose(std::move(read));
        return nullptr;
    }
    return std::move(read);
}

void TRichViewEdit::replaceContent(const std::function<void()> &fill, qint64 expectedSize)
{
    // Large content comes into the layout for large documents: Qt's own would visit every one of its
    // millions of paragraphs after the change, even with the layout held back.
    if (expectedSize >= RVLazyLayout::kLargeDocument)
        chooseLayout(true);
    swaps_.clear();
    // What is read is checked once it is changed.
    spelling_->hold();
    const auto checkOnceChanged = qScopeGuard([this] { spelling_->restart(); });
    // A large load lets the window answer between its slices; the editor shows it once it is in.
    // Painting stops before the layout is held back, which asks for a repaint.
    const PausedPainting paused(*this, expectedSize >= RVLazyLayout::kLargeDocument);
    // The caret is moved with the layout held back: Qt repaints where the caret was, and the caret,
    // pushed along by the new text, ends up at its end.
    const LayoutDeferral deferral(document());
    fill();
    chooseLayout();
    setTextCursor(QTextCursor(document()));
}

namespace {

TRichViewEdit::LayoutChoice layoutChoice = TRichViewEdit::LayoutChoice::BySize;

// Whether the document's top level holds frames other than tables (which only Qt's layout knows),
// and whether one of its tables is large enough for Qt's layout of it to be slow.
struct Frames {
    bool others = false, largeTable = false;
};

Frames framesOf(const QTextDocument &doc)
{
    Frames frames;
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        if (const auto *table = qobject_cast<QTextTable *>(frame))
            frames.largeTable |= table->rows() * table->columns() >= RVLazyLayout::kLargeTable;
        else
            frames.others = true;
    }
    return frames;
}

} // namespace

void TRichViewEdit::setLayoutChoice(LayoutChoice choice)
{
    layoutChoice = choice;
}

void TRichViewEdit::chooseLayout(bool expectLarge)
{
    layoutChoiceScheduled_ = false;
    chooseLayoutOf(*document(), expectLarge);
}

void TRichViewEdit::chooseLayoutOf(QTextDocument &doc, bool expectLarge)
{
    // Asking a document without a layout for one makes Qt's, which visits every paragraph.
    const auto *layout = doc.findChild<QAbstractTextDocumentLayout *>(QString(), Qt::FindDirectChildrenOnly);
    const bool lazy = qobject_cast<const RVLazyLayout *>(layout) != nullptr;
    const Frames frames = framesOf(doc);
    // A document that has the layout keeps it as it shrinks: going back and forth would lay it all
    // out again each time.
    const bool wanted = !frames.others && layoutChoice != LayoutChoice::AlwaysQt &&
                        (layoutChoice == LayoutChoice::AlwaysLazy || lazy || expectLarge || frames.largeTable ||
                         doc.characterCount() >= RVLazyLayout::kLargeDocument);
    if (wanted && !lazy)
        doc.setDocumentLayout(new RVLazyLayout(&doc));
    else if (!wanted && lazy)
        doc.setDocumentLayout(nullptr); // Qt's own layout comes back
}

void TRichViewEdit::format()
{
    viewport()->update();
    updateGeometry();
}

void TRichViewEdit::onCursorMoved()
{
    const int text = curTextStyleNo(), para = curParaStyleNo();
    if (text != lastTextStyle_) {
        lastTextStyle_ = text;
        emit curTextStyleChanged();
    }
    if (para != lastParaStyle_) {
        lastParaStyle_ = para;
        emit curParaStyleChanged();
    }
}

bool TRichViewEdit::event(QEvent *event)
{
    // The standard editing keys belong to the window's commands when it has them: those know when
    // they may run (a cut never takes protected text) and keep undo whole.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        for (QKeySequence::StandardKey k : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy,
                                            QKeySequence::Cut, QKeySequence::Paste, QKeySequence::SelectAll})
            if (key->matches(k)) {
                event->ignore();
                return true;
            }
    }
    return QTextEdit::event(event);
}

void TRichViewEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        undo();
        event->accept();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
        event->accept();
    } else if (event->matches(QKeySequence::Cut)) {
        cutSelection();
        event->accept();
    } else if (moveBetweenCells(*event)) {
        event->accept();
    } else if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        // The new paragraph starts without the checkpoint of the item the caret split.
        const int revision = document()->revision();
        QTextEdit::keyPressEvent(event);
        if (document()->revision() != revision)
            rvcheckpoints::keepOnFirstPart(*document(), textCursor().block().position());
    } else {
        QTextEdit::keyPressEvent(event);
    }
}

bool TRichViewEdit::moveBetweenCells(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    const bool next = tab && event.key() == Qt::Key_Tab && modifiers == Qt::NoModifier;
    const bool previous = tab && (modifiers == Qt::ShiftModifier || (event.key() == Qt::Key_Backtab && !modifiers));
    QTextCursor c = textCursor();
    if ((!next && !previous) || isReadOnly() || !c.currentTable())
        return false;
    // As in word processors the next cell's content comes selected, so that typing replaces it.
    if (!rvtable::moveToCell(c, next)) {
        if (previous)
            return true; // the first cell: nowhere to go
        int caret = -1;
        editAsOneStep(0, [&](QTextCursor &edit) {
            edit.setPosition(c.position());
            if (rvtable::appendRow(edit))
                caret = edit.position();
        });
        if (caret < 0)
            return true;
        c.setPosition(caret);
    }
    setTextCursor(c);
    return true;
}

void TRichViewEdit::mousePressEvent(QMouseEvent *event)
{
    // A right click drops the selection and puts the caret where it clicked, so that the context
    // menu that follows works at that place.
    if (event->button() == Qt::RightButton) {
        setTextCursor(cursorForPosition(event->position().toPoint()));
        event->accept();
        return;
    }
    // Ctrl+click follows a link instead of placing the caret in it.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
        if (const std::optional<rvlinks::RVLink> link = linkAtPoint(event->position().toPoint())) {
            event->accept();
            emit jump(link->target);
            return;
        }
    }
    if (controlMouse_.press(*event)) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void TRichViewEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (controlMouse_.move(*event))
        event->accept();
    else
        QTextEdit::mouseMoveEvent(event);
}

void TRichViewEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (controlMouse_.release(*event))
        event->accept();
    else
        QTextEdit::mouseReleaseEvent(event);
}

std::optional<rvlinks::RVLink> TRichViewEdit::linkAtPoint(const QPoint &point) const
{
    const QPointF inDocument = QPointF(point) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Only a click on a character counts, not one beside the text; linkAt looks at the character
    // before the position it is given.
    const int hit = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    if (hit < 0)
        return std::nullopt;
    return rvlinks::linkAt(*document(), doc_.style(), hit + 1);
}

QString TRichViewEdit::noteTextAtPoint(const QPoint &point) const
{
    const QPointF inDocument = QPointF(point) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int hit = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    if (hit < 0)
        return {};
    QTextCursor at(document());
    at.setPosition(hit + 1); // the format of the character before it
    const QTextCharFormat f = at.charFormat();
    const RVEmbeddedContent content = embeddedContentOf(f);
    return content && noteKindOf(f) ? plainTextOf(*content) : QString();
}

void TRichViewEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!OnContextPopup)
        return;
    const std::unique_ptr<QMenu> menu(OnContextPopup());
    if (!menu)
        return;
    // From the keyboard the menu opens at the caret rather than where the mouse happens to be.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? viewport()->mapToGlobal(cursorRect().bottomLeft())
                          : event->globalPos();
    menu->exec(at);
}

void TRichViewEdit::paintEvent(QPaintEvent *event)
{
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Paragraphs below or above the repainted part may reach into it with their borders.
    const RVParagraphPainter paragraphs(
        *document(), doc_.style(),
        QRectF(event->rect().translated(scroll)).adjusted(0, -rvdecoration::kMaxReach, 0, rvdecoration::kMaxReach));
    {
        // Under the text: the document's background (without one, the viewport's own), then the
        // paragraphs' backgrounds.
        QPainter p(viewport());
        p.setClipRect(event->rect());
        background_.paint(p, event->rect(), viewport()->size(), scroll, doc_.background(), doc_.backgroundPicture());
        paragraphs.paintBackgrounds(p, scroll);
        paintTableBackgrounds(p, *document(), QRectF(event->rect().translated(scroll)), scroll);
    }
    QTextEdit::paintEvent(event);

    QPainter p(viewport());
    p.setClipRect(event->rect());
    paintListMarkers(p, *document(), doc_.style(), QRectF(event->rect().translated(scroll)), scroll,
                     palette().color(QPalette::Text));
    paragraphs.paintBorders(p, scroll);
    // Page breaks are drawn as a dashed line above the paragraph that starts a new page.
    p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    for (const qreal top : paragraphs.pageBreaks()) {
        const int y = int(top) - scroll.y();
        p.drawLine(0, y, kTextWidth - scroll.x(), y);
    }
    controlMouse_.paint(p);
    paintCheckpointMarks(p, *document(), QRectF(event->rect().translated(scroll)), scroll);
    spelling_->paint(p, event->rect(), scroll);
}

void TRichViewEdit::scrollContentsBy(int dx, int dy)
{
    QTextEdit::scrollContentsBy(dx, dy);
    // Moving the window's pixels would move a picture that must stay where it is.
    if (RVBackgroundPainter::staysInTheWindow(doc_.backgroundPicture()))
        viewport()->update();
}

namespace {

// What the clipboard carries whatever the file options say: everything, in the binary form.
TRVFOptions clipboardOptions(TRVFOptions options)
{
    for (TRVFOption on : {rvfoSavePicturesBody, rvfoSaveControlsBody, rvfoSaveTextStyles, rvfoSaveParaStyles,
                          rvfoSaveBinary})
        options.set(on, true);
    options.set(rvfoUseStyleNames, false);
    return options;
}

} // namespace

QMimeData *TRichViewEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return QTextEdit::createMimeDataFromSelection();
    // Qt's own clipboard data lists a fixed set of types, so ours goes into a plain one beside the
    // text and HTML that other programs read.
    auto *data = new QMimeData;
    const QTextDocumentFragment fragment = cursor.selection();
    // Other programs get no placeholders for the pictures and controls the text leaves out.
    data->setText(fragment.toPlainText().remove(QChar::ObjectReplacementCharacter));
    RVDocument selection;
    selection.style() = doc_.style();
    selection.clear();
    // Links and controls go out as the program writes them into files.
    selection.OnWriteHyperlink = doc_.OnWriteHyperlink;
    selection.OnSaveComponentToFile = doc_.OnSaveComponentToFile;
    QTextCursor(selection.textDocument()).insertFragment(fragment);
    data->setHtml(QString::fromUtf8(rvformats::writeHtml(selection, QString()).html));
    data->setData(QLatin1String(kRvfMimeType), writeRvfBytes(selection, clipboardOptions(rvfOptions_)));
    const std::string rtf = writeRtf(selection, QString());
    data->setData(QLatin1String(kRtfMimeType), QByteArray(rtf.data(), qsizetype(rtf.size())));
    return data;
}

namespace {

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

QByteArray pngOf(const QMimeData &data)
{
    const QImage image = qvariant_cast<QImage>(data.imageData());
    QByteArray png;
    if (image.isNull() || qint64(image.width()) * image.height() * 4 > kMaxPictureDecodedBytes)
        return png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

bool TRichViewEdit::pasteAs(const QMimeData &data, RVPasteFormat format, QString *error)
{
    if (isReadOnly())
        return fail(error, QStringLiteral("The document is read-only."));
    if (!canDelete())
        return fail(error, QStringLiteral("The selection holds text that cannot be deleted."));
    // Everything is read before the document changes, so that what is refused leaves no trace.
    QByteArray bytes;
    QString text;
    RvfContent html;
    qsizetype size = 0;
    switch (format) {
    case RVPasteFormat::Native:
        bytes = data.data(QLatin1String(kRvfMimeType));
        break;
    case RVPasteFormat::Rtf:
        bytes = data.data(QLatin1String(kRtfMimeType));
        break;
    case RVPasteFormat::Html: {
        const QString source = data.html();
        size = source.size();
        if (!rvformats::readHtml(doc_, source, html, error))
            return false;
        break;
    }
    case RVPasteFormat::Text1251:
        text = rvtext::paragraphsFromUnicode(through1251(pastedText(data)));
        break;
    case RVPasteFormat::UnicodeText:
        text = rvtext::paragraphsFromUnicode(pastedText(data));
        break;
    case RVPasteFormat::Picture:
        bytes = pngOf(data);
        if (bytes.isEmpty())
            return fail(error, QStringLiteral("The picture on the clipboard cannot be read."));
        break;
    }
    const QTextCursor selection = textCursor();
    const qsizetype extent =
        selection.selectionEnd() - selection.selectionStart() + std::max({size, bytes.size(), text.size()});
    const QTextCharFormat typed = doc_.style().charFormat(curTextStyleNo());
    bool complete = true;
    int end = 0;
    const BusyCursor busy(extent);
    editAsOneStep(extent, [&](QTextCursor &c) {
        c.setPosition(selection.selectionStart());
        c.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        switch (format) {
        case RVPasteFormat::Native:
            complete = readRvfBytes(doc_, c, bytes, rvfOptions_, RvfReadMode::Paste, error);
            break;
        case RVPasteFormat::Rtf:
            complete = rvformats::insertRtf(doc_, c, {bytes.constData(), std::size_t(bytes.size())}, error);
            break;
        case RVPasteFormat::Html:
            insertContent(c, doc_.style(), html);
            break;
        case RVPasteFormat::Text1251:
        case RVPasteFormat::UnicodeText:
            rvtext::insertParagraphs(c, text, typed);
            break;
        case RVPasteFormat::Picture:
            insertPicture(c, RVPicture{RVPictureKind::Png, bytes, QSize()});
            break;
        }
        end = c.position();
    });
    // After a bulk change the caret stays where the edit took it, unshown: showing it would lay
    // out everything above it at once (see insertParagraphs).
    if (extent < LayoutDeferral::kBulkChange) {
        QTextCursor caret(document());
        caret.setPosition(end);
        setTextCursor(caret);
        ensureCursorVisible();
    }
    return complete;
}

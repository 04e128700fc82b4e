#pragma once
// The editor widget. It shows one RVDocument and offers the editing operations the program needs,
// by role: the selection as 8-bit text, undoable text insertion, word/line selection, the protected
// delete query, the modified and read-only flags, the caret position, the item count, find and
// replace.

#include "BulkUndoSteps.h"
#include "RVBackgroundPainter.h"
#include "ClipboardFormats.h"
#include "RVControlMouse.h"
#include "RVConnections.h"
#include "RVDisposal.h"
#include "RVDocument.h"
#include "RVFOptions.h"
#include "RVHyperlinks.h"
#include "RVReplace.h"
#include "RVSwapHistory.h"

#include <QTextEdit>
#include <QUrl>
#include <functional>
#include <string>

class QMenu;
class RVLiveSpelling;
class RVProgress;

class TRichViewEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit TRichViewEdit(QWidget *parent = nullptr);
    ~TRichViewEdit() override;

    // Text is laid out this many pixels wide, whatever the window's width.
    static constexpr int kTextWidth = 794;

    RVDocument &rvDocument() { return doc_; }
    const RVDocument &rvDocument() const { return doc_; }
    TRVStyle &rvStyle() { return doc_.style(); }
    const TRVStyle &rvStyle() const { return doc_.style(); }

    // Text of the selection / of the whole document as Windows-1251, CR LF between paragraphs.
    // A large selection is converted in slices when a progress watches; Cancel gives an empty text.
    std::string getSelText(RVProgress *progress = nullptr) const;
    std::string getText() const;
    // The selection as Unicode, U+2029 between paragraphs.
    QString getSelUnicode() const;
    // True when the selection holds anything the 8-bit text would show (cheap, unlike getSelText).
    bool hasSelectedText() const;
    // The edits below take an optional progress: a large change is then made in pieces, the window
    // answering between them (the editor itself is not repainted until the change is complete), and
    // Cancel leaves the document as it was.
    //
    // Puts `text` (Windows-1251) in place of the selection in the current text style, as one undo
    // step. Nothing happens for an empty text or a read-only document.
    void insertText(const std::string &text, RVProgress *progress = nullptr);
    // The same for Unicode text (any of the 8-bit text's paragraph breaks, or U+2029).
    void insertUnicode(const QString &text, RVProgress *progress = nullptr);
    // Replaces the selected characters whose 8-bit form changed from `oldText` (the selection as
    // getSelText gave it) to `newText` (the same length), each keeping its character formatting;
    // characters the code page cannot hold are left as they are. One undo step; nothing happens
    // when no character changes. False when the texts do not match the selection, or on Cancel.
    // A large document of text alone, changed as a whole, is built anew aside with the changed
    // characters and shown in place of the one before, which undo brings back (see RVSwapHistory).
    bool replaceSelectionInPlace(const std::string &oldText, const std::string &newText,
                                 RVProgress *progress = nullptr);

    // Find and replace. find selects the next match of the query from the selection on (see
    // rvsearch::find) and shows it.
    RVSearchStatus find(const RVSearchQuery &query);
    // When the selection is exactly a match of the query, puts `replacement` (rvsearch::
    // replacementText) in its place, in the format of the match's first character, as one undo
    // step; then, replaced or not, selects the next match as find does. Refused, with nothing
    // changed, for a read-only document, a match protected from deletion or a document that would
    // grow too large.
    RVReplaceResult replace(const RVSearchQuery &query, const QString &replacement);
    // Replaces every match in the document in the same way, all of them as one undo step; however
    // many there are, neither the replacing nor its undo and redo freeze the window. Matches
    // protected from deletion are left alone; the growth is checked before anything changes.
    RVReplaceResult replaceAll(const RVSearchQuery &query, const QString &replacement);

    void deselect();
    void selectCurrentWord();
    void selectCurrentLine();
    // Removes the selection when the document accepts the change.
    void deleteSelection();
    // Copies the selection and removes it, under the same rules.
    void cutSelection();
    // Whether the clipboard holds something the editor can paste (worked out once per change of
    // the clipboard: asking another program for it on every key press would be slow).
    bool clipboardCanBePasted() const;
    // Puts `data` in `format` (one of pasteFormatsOf(data)) in place of the selection, as one undo
    // step, under the busy cursor; a paste of megabytes holds the layout back as every bulk change
    // does. False with the reason when not all of it went in: damaged data (what could be read goes
    // in), HTML beyond what its import takes on, a picture that cannot be read, a selection holding
    // text protected from deletion or a read-only document (these three change nothing).
    bool pasteAs(const QMimeData &data, RVPasteFormat format, QString *error = nullptr);
    // False while the selection holds text whose style protects it from deletion.
    bool canDelete() const;

    bool isModified() const;
    void setModified(bool modified);

    // 1-based paragraph number and 1-based column of the caret.
    void caretLineCol(int &line, int &column) const;
    int itemCount() const;
    int curTextStyleNo() const;
    int curParaStyleNo() const;
    // Text style `no` for the selected text items (their tags go, pictures, controls and checkpoints
    // stay), or for the text typed next when nothing is selected.
    void applyTextStyle(int no);
    // Paragraph style `no` for the paragraphs the selection touches; they stay in their lists.
    void applyParaStyle(int no);

    // Runs `edit` on a cursor of the document as one undo step, then tells of a changed style at the
    // caret. An edit over `extent` characters or more (LayoutDeferral::kBulkChange) holds the layout
    // back and is undone and redone the same way. Nothing happens in a read-only document.
    void editAsOneStep(qsizetype extent, const std::function<void(QTextCursor &)> &edit);

    // Undo and redo that keep a bulk change (megabytes replaced at once) from freezing the window
    // while it is laid out again. They hide QTextEdit's own; the editor's keys come here too.
    void undo();
    void redo();
    void clearUndo();
    // Whether undo (redo) has a step to take: in the document shown, or back to (on to) another one.
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    // Empties the document (one empty paragraph) and drops the undo history; a large one in pieces,
    // telling `progress` between them.
    void clearDocument(RVProgress *progress = nullptr);
    // Runs `fill` on a thread of its own, on a new document with this one's style sheet (and no hooks),
    // while `progress` is told; then shows that document in place of this one, which is let go of
    // aside, with the caret at its start. `fill` is given a progress that reports to `progress` and
    // must touch nothing of the window. False, with the document as it was, when `progress` asked to
    // stop. Without a progress all of it runs here.
    bool replaceDocumentAside(const std::function<void(RVDocument &, RVProgress *)> &fill, RVProgress *progress);
    // Runs `fill`, which puts new content into the document, then puts the caret at the start, without
    // laying out more of the document than the view shows. `expectedSize` (characters or bytes, as
    // far as known) lets large content come straight into the layout for large documents.
    void replaceContent(const std::function<void()> &fill, qint64 expectedSize = 0);
    // Gives a large document (or one about to be, `expectLarge`), and a document with a large table,
    // the layout that lays out only what is shown (RVLazyLayout); others get Qt's own, which sizes
    // columns by their content. Runs by itself after every change.
    void chooseLayout(bool expectLarge = false);
    // Which layout documents get, in every editor of the program: as chooseLayout says, or always
    // one of the two (tests run the same cases under both).
    enum class LayoutChoice { BySize, AlwaysLazy, AlwaysQt };
    static void setLayoutChoice(LayoutChoice choice);
    // Brings the view in line with the document after a load or a bulk change and repaints it.
    void format();

    // The options the native format is saved and loaded with.
    TRVFOptions RVFOptions() const { return rvfOptions_; }
    void setRVFOptions(const TRVFOptions &options) { rvfOptions_ = options; }

    // The clipboard and drag-and-drop type that carries the native format, so a copy inside the
    // program keeps styles, tags, checkpoints and controls.
    static constexpr const char *kRvfMimeType = "application/x-tavlen-rvf";
    static constexpr const char *kRtfMimeType = "text/rtf";

    // The word check of live spelling (OnSpellingCheck): sets Misspelled for the word, in text
    // style StyleNo. It is called on the spelling thread; none turns live spelling off. See
    // RVLiveSpelling.
    void setOnSpellingCheck(std::function<void(const QString &AWord, int StyleNo, bool &Misspelled)> check);
    RVLiveSpelling &liveSpelling() const { return *spelling_; }

    // The hyperlink whose text lies under a point of the viewport.
    std::optional<rvlinks::RVLink> linkAtPoint(const QPoint &point) const;
    // The text of the note whose number is at the viewport point; empty when there is none.
    QString noteTextAtPoint(const QPoint &point) const;

    // The context menu a right click (or the menu key) shows, made afresh each time and deleted once
    // closed; the action set puts its own here. Without one there is none.
    std::function<QMenu *()> OnContextPopup;

signals:
    void curTextStyleChanged();
    void curParaStyleChanged();
    // Something dropped or pasted could not go in (a damaged or unreadable file): the reasons, one a line.
    void insertionFailed(const QString &reasons);
    // A hyperlink was activated (a click with Ctrl held down on its text): its target, the item's tag.
    void jump(const QString &target);
    // The editor shows another text document (see clearDocument and replaceDocumentAside): whatever
    // follows the document's changes follows this one from now on. The one before is gone.
    void documentReplaced();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // While a change is made in pieces the window answers between them, but the editor is not
    // repainted: its layout learns of the change only when the change is complete.
    class PausedPainting
    {
    public:
        PausedPainting(TRichViewEdit &editor, bool active);
        ~PausedPainting();
        PausedPainting(const PausedPainting &) = delete;
        PausedPainting &operator=(const PausedPainting &) = delete;

    private:
        QWidget *viewport_;
    };

    // Shows the text document of doc_ and follows its changes: the one place a document is attached.
    void attach();
    // Puts the content of `incoming` in place of the editor's, which goes with `incoming` aside, and
    // the undo history with it.
    void showDocument(std::unique_ptr<RVDocument> incoming);
    // Runs `fill` on a new document as replaceDocumentAside does, and `alongside` here meanwhile (see
    // runAsideWatched); null when `progress` asked to stop.
    std::unique_ptr<RVDocument> buildAside(const std::function<void(RVDocument &, RVProgress *)> &fill,
                                           RVProgress *progress, const std::function<bool()> &alongside = {});
    // replaceSelectionInPlace for the whole of a large document of text alone, by building the
    // changed document aside; nothing, with nothing done, for any other document.
    std::optional<bool> replaceWholeTextAside(const std::string &oldText, const std::string &newText,
                                              RVProgress *progress);
    // Shows the document of `incoming` with its caret, scroll position and bulk steps; the document
    // shown before comes back the same way.
    RVSwapHistory::Entry exchangeDocument(RVSwapHistory::Entry incoming);
    // An empty document with `style` for its style sheet, made on the calling thread.
    static std::unique_ptr<RVDocument> emptyDocument(const TRVStyle &style);
    static void chooseLayoutOf(QTextDocument &doc, bool expectLarge = false);
    void onCursorMoved();
    // Tab and Shift+Tab in a table go from cell to cell, Tab in the last cell adding a row; false
    // for any other key, or where the key keeps its usual meaning.
    bool moveBetweenCells(const QKeyEvent &event);
    void undoRedoBulkStep(bool undo);
    void insertParagraphs(const QString &paragraphs, RVProgress *progress);
    // A dropped file (a picture, or a document read as Import reads it) or a web address (a
    // hyperlink) at the cursor; false, with the reason added to `failures`, for a file that cannot go in.
    bool insertUrl(QTextCursor &cursor, const QUrl &url, int textStyle, QStringList &failures);
    void replaceMatches(const std::vector<int> &starts, int length, const QString &text);

    bool layoutChoiceScheduled_ = false;
    RVDocument doc_;
    RVConnections documentWatch_; // the shown document's signals to the editor
    // The characters of the whole document as getSelText last read them, until it changes.
    struct WholeText {
        const QTextDocument *document = nullptr;
        int revision = -1;
        QString text;
    };
    mutable WholeText wholeText_;
    RVBackgroundPainter background_;
    RVControlMouse controlMouse_{*this};
    BulkUndoSteps bulkSteps_;
    mutable bool clipboardChecked_ = false, clipboardPasteable_ = false;
    int lastTextStyle_ = -1;
    int lastParaStyle_ = -1;
    TRVFOptions rvfOptions_ = TRVFOptions::defaults();
    // After the document: the spelling thread is stopped before the document goes.
    std::unique_ptr<RVLiveSpelling> spelling_;
    RVDisposal disposal_;
    RVSwapHistory swaps_{disposal_};
};

/*
 * Turns a document into a stream of tagged records and turns such a stream back into a document.
 * Writer walks a snapshot in one fixed order: document properties, background, layout, the style
 * sheets, page headers and footers, the blocks, the end checkpoint and a closing ENDF record,
 * putting each distinct picture out as an IMAG record just before the first record that uses it.
 * RvfDocumentReader::State takes decoded records one at a time. Style records collect into a file
 * style sheet that settles into the document before the first content record. Top-level paragraphs
 * stream straight into the document through an RvfContentInserter, while tables, cells, notes,
 * hidden text and page parts are built as plain data on a stack of containers until they close.
 * finish must follow the last record: it inserts what is still held, closes the edit block,
 * restores undo and reports a stream that never reached ENDF.
 */
#include "RvfDocumentIO.h"

#include "LayoutDeferral.h"
#include "RVDocument.h"
#include "RvfContent.h"
#include "RvfStyleFields.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>

namespace {

// Bounds a file is held to: beyond them the file is damaged or hostile.
constexpr qsizetype kMaxStyles = 65536;  // of each kind
// 1440 twips to the inch, so 288000 twips; layout() clamps the paper size and the page margins of
// the page setup to this.
constexpr int kMaxPageTwips = 1440 * 200; // 200 inches

// The highest number a file may give each enum field; FieldReader keeps the default for a number
// above it or below 0. An enum type without its own branch falls to the final else and is held to
// RVListKind's range.
template <class E> constexpr int enumLast()
{
    if constexpr (std::is_same_v<E, RVUnderline>)
        return int(RVUnderline::Words);
    else if constexpr (std::is_same_v<E, RVCaps>)
        return int(RVCaps::SmallCaps);
    else if constexpr (std::is_same_v<E, RVAlignment>)
        return int(RVAlignment::Justify);
    else if constexpr (std::is_same_v<E, RVBorderStyle>)
        return int(RVBorderStyle::Thick);
    else if constexpr (std::is_same_v<E, RVTabAlign>)
        return int(RVTabAlign::Bar);
    else if constexpr (std::is_same_v<E, RVTabLeader>)
        return int(RVTabLeader::Equals);
    else if constexpr (std::is_same_v<E, RVBackgroundPosition>)
        return kRVBackgroundPositionLast;
    else if constexpr (std::is_same_v<E, RVPictureAlign>)
        return kRVPictureAlignLast;
    else if constexpr (std::is_same_v<E, RVTableWidthType>)
        return int(RVTableWidthType::Percent);
    else if constexpr (std::is_same_v<E, RVTableAlign>)
        return int(RVTableAlign::Right);
    else if constexpr (std::is_same_v<E, RVCellVAlign>)
        return int(RVCellVAlign::Bottom);
    else if constexpr (std::is_same_v<E, RVNoteKind>)
        return int(RVNoteKind::Endnote);
    else if constexpr (std::is_same_v<E, RVPageField>)
        return kRVPageFieldLast;
    else
        return int(RVListKind::UpperRoman);
}

// Writes one field of a style into a record.
struct FieldWriter {
    RvfRecord &r;
    void operator()(const char *name, const QString &v) const { r.add(name, v); }
    // bool, int, quint32 and every enum all go into the record as 64-bit numbers, so FieldReader
    // reads each of them back through the same number check.
    void operator()(const char *name, bool v) const { r.add(name, qint64(v)); }
    void operator()(const char *name, int v) const { r.add(name, qint64(v)); }
    void operator()(const char *name, quint32 v) const { r.add(name, qint64(v)); }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0> void operator()(const char *name, E v) const
    {
        r.add(name, qint64(v));
    }
};

// Reads the fields of a style back; a field the file lacks keeps its default, a value of the wrong
// type or out of range does too (a newer writer may know values this one does not).
struct FieldReader {
    const RvfRecord &r;
    // Position handed to find on the next read. It advances by one with each field read, found or
    // not, so a caller that reads a field some other way (intField, find) sets it past that field
    // before going on.
    mutable std::size_t index = 0;
    const RvfValue *next(const char *name) const { return r.find(index++, name); }
    void operator()(const char *name, QString &v) const
    {
        if (const RvfValue *f = next(name); f && f->type == RvfValue::String)
            v = f->text;
    }
    // Gives out only when the field exists, reads as a number and lies in [lo, hi]; otherwise out
    // and so the caller's default stay as they were.
    bool number(const char *name, qint64 lo, qint64 hi, qint64 &out) const
    {
        const RvfValue *f = next(name);
        qint64 n;
        if (!f || !rvfNumber(*f, n) || n < lo || n > hi)
            return false;
        out = n;
        return true;
    }
    void operator()(const char *name, bool &v) const
    {
        // Any number counts here: 0 is false and every other value true.
        if (qint64 n; number(name, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), n))
            v = n != 0;
    }
    void operator()(const char *name, int &v) const
    {
        if (qint64 n; number(name, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
            v = int(n);
    }
    void operator()(const char *name, quint32 &v) const
    {
        // Colors and other unsigned fields: a negative number or one above 0xFFFFFFFF leaves the
        // default.
        if (qint64 n; number(name, 0, 0xFFFFFFFFll, n))
            v = quint32(n);
    }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0> void operator()(const char *name, E &v) const
    {
        if (qint64 n; number(name, 0, enumLast<E>(), n))
            v = E(n);
    }
};

// Stores the reason only when the caller asked for one, and always returns false, so every check
// can end with return fail(...).
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// ---------------------------------------------------------------- writing

class Writer
{
public:
    // Holds references only: the snapshot, the options and the encoder must outlive run().
    Writer(const RvfSnapshot &doc, const TRVFOptions &options, RvfEncoder &out) : doc_(doc), o_(options), out_(out) {}

    // Order the reader depends on: every style record comes before any content record, since the
    // reader refuses styles once content has settled them, and ENDF comes last, since a stream
    // without it reads as truncated.
    void run()
    {
        if (o_.has(rvfoSaveDocProperties)) {
            r_.clear("DOCP");
            r_.add("title", doc_.title);
            put();
        }
        if (o_.has(rvfoSaveBack))
            background();
        if (o_.has(rvfoSaveLayout))
            layout();
        // One TSTY per text style in sheet order, so a style's position among the TSTY records is
        // the number a numeric style reference means.
        if (o_.has(rvfoSaveTextStyles))
            for (const RVTextStyle &s : doc_.style.TextStyles) {
                r_.clear("TSTY");
                rvfields::textStyle(s, FieldWriter{r_});
                put();
            }
        if (o_.has(rvfoSaveParaStyles)) {
            for (const RVParaStyle &s : doc_.style.ParaStyles) {
                r_.clear("PSTY");
                rvfields::paraStyle(s, FieldWriter{r_});
                put();
                // Each PTAB follows the PSTY it belongs to; the reader attaches a tab stop to the
                // last paragraph style read and refuses one with none before it.
                for (const RVTab &t : s.tabs) {
                    r_.clear("PTAB");
                    rvfields::tab(t, FieldWriter{r_});
                    put();
                }
            }
            // List styles go out only with the paragraph-style option, each LSTY followed by its
            // LLEV records in the same way as tabs.
            for (const RVListStyle &s : doc_.style.ListStyles) {
                r_.clear("LSTY");
                r_.add("name", s.name);
                put();
                for (const RVListLevel &l : s.levels) {
                    r_.clear("LLEV");
                    rvfields::listLevel(l, FieldWriter{r_});
                    put();
                }
            }
        }
        // Written whatever the options are, though pagePart writes nothing for a part without
        // content.
        for (int part = 0; part <= kRVPagePartLast; ++part)
            pagePart(RVPagePart(part), doc_.pageParts[part]);
        blocks(doc_.content.blocks);
        if (doc_.content.endCheckpoint)
            checkpoint("ECHK", *doc_.content.endCheckpoint);
        r_.clear("ENDF");
        put();
    }

private:
    // Sends the shared record r_. Each method clears it with a new tag before adding fields, so no
    // field carries over from one record to the next.
    void put() { out_.put(r_); }

    // The picture goes where the pictures of items go, so the picture-body option and the readers'
    // limits treat it as they treat them.
    void background()
    {
        const RVBackgroundPicture &b = doc_.backgroundPicture;
        // Without the picture-body option or without picture data the record carries -1, which the
        // reader takes as no picture.
        const qint64 image = o_.has(rvfoSavePicturesBody) && !b.picture.data.isEmpty() ? imageIndex(b.picture) : -1;
        r_.clear("BACK");
        r_.add("color", qint64(doc_.background));
        r_.add("image", image);
        r_.add("position", qint64(b.position));
        put();
    }

    void layout()
    {
        const RVLayout &l = doc_.layout;
        const RVPageSetup &p = doc_.pageSetup;
        r_.clear("LAYO");
        // Margins of the layout, in pixels, then the paper size and page margins of the page
        // setup, in twips; reading clamps each group to its own bound.
        for (const auto &[name, value] : {std::pair{"left", l.leftMargin}, {"top", l.topMargin}, {"right", l.rightMargin},
                                          {"bottom", l.bottomMargin}, {"paperwidth", p.paperWidth},
                                          {"paperheight", p.paperHeight}, {"pageleft", p.leftMargin},
                                          {"pagetop", p.topMargin}, {"pageright", p.rightMargin},
                                          {"pagebottom", p.bottomMargin}})
            r_.add(name, qint64(value));
        put();
    }

    // With rvfoUseStyleNames a style goes out by name, and a number outside the sheet becomes an
    // empty name; otherwise it goes as its number. resolve on reading accepts either form in the
    // same field.
    void styleRef(const char *field, int no, bool text)
    {
        if (o_.has(rvfoUseStyleNames)) {
            const TRVStyle &s = doc_.style;
            QString name;
            if (text && no >= 0 && std::size_t(no) < s.TextStyles.size())
                name = s.TextStyles[std::size_t(no)].name;
            else if (!text && no >= 0 && std::size_t(no) < s.ParaStyles.size())
                name = s.ParaStyles[std::size_t(no)].name;
            r_.add(field, name);
        } else {
            r_.add(field, qint64(no));
        }
    }

    void checkpoint(const char *tag, const RVCheckpoint &cp)
    {
        r_.clear(tag);
        r_.add("name", cp.name);
        r_.add("tag", cp.tag);
        r_.add("event", qint64(cp.raiseEvent));
        put();
    }

    // A table block is written as the table followed by its paragraph, and that paragraph only
    // when it has items. Inside a cell or embedding the reader puts a PARA that comes right after
    // TEND into the table's own block, so the pairing holds on reading.
    void blocks(const std::vector<RvfBlock> &blocks)
    {
        for (const RvfBlock &b : blocks) {
            if (b.table)
                table(*b.table);
            if (!b.table || !b.paragraph.items.empty())
                paragraph(b.paragraph);
        }
    }

    // Content an item or the page owns: its opening record, its blocks, the closing record.
    void embedded(const RVEmbeddedContent &content)
    {
        // Puts first the opening record the caller has built in r_; null content still gets its
        // opening and closing records with nothing between.
        put();
        if (content)
            blocks(content->blocks);
        r_.clear("NEND");
        put();
    }

    void pagePart(RVPagePart part, const RVEmbeddedContent &content)
    {
        // A part without content writes nothing, so reading leaves that part of the document as it
        // stands.
        if (!content)
            return;
        r_.clear("PGHF");
        r_.add("part", qint64(part));
        embedded(content);
    }

    void table(const RvfTable &t)
    {
        r_.clear("TABL");
        r_.add("rows", qint64(t.rows));
        r_.add("columns", qint64(t.columns));
        r_.add("border", qint64(t.border));
        r_.add("spacing", qint64(t.cellSpacing));
        r_.add("padding", qint64(t.cellPadding));
        // Column widths go as one comma-separated field, e.g. "120,0,80"; the reader accepts an
        // empty field or exactly as many entries as columns.
        QStringList widths;
        for (int w : t.columnWidths)
            widths.append(QString::number(w));
        r_.add("widths", widths.join(QLatin1Char(',')));
        r_.add("bordercolor", qint64(t.borderColor));
        r_.add("color", qint64(t.background));
        r_.add("widthtype", qint64(t.widthType));
        r_.add("width", qint64(t.width));
        r_.add("align", qint64(t.alignment));
        put();
        // Each cell is followed by its blocks and a CEND record; after the last cell TEND closes
        // the table.
        for (const RvfCell &c : t.cells) {
            r_.clear("CELL");
            r_.add("row", qint64(c.row));
            r_.add("column", qint64(c.column));
            r_.add("rowspan", qint64(c.rowSpan));
            r_.add("columnspan", qint64(c.columnSpan));
            r_.add("color", qint64(c.background));
            // Four sides in the order left, top, right, bottom, each as a width field then a color
            // field; cell() on reading walks the same list.
            for (const auto &[width, color, b] :
                 {std::tuple{"leftwidth", "leftcolor", &c.left}, {"topwidth", "topcolor", &c.top},
                  {"rightwidth", "rightcolor", &c.right}, {"bottomwidth", "bottomcolor", &c.bottom}}) {
                r_.add(width, qint64(b->width));
                r_.add(color, qint64(b->color));
            }
            r_.add("valign", qint64(c.vAlign));
            r_.add("rowheight", qint64(c.rowHeight));
            put();
            blocks(c.blocks);
            r_.clear("CEND");
            put();
        }
        r_.clear("TEND");
        put();
    }

    // listNo -1 means no list; the reader then drops the level and the restart flag.
    void paragraph(const RvfParagraph &p)
    {
        r_.clear("PARA");
        styleRef("style", p.paraNo, false);
        r_.add("list", qint64(p.listNo));
        r_.add("level", qint64(p.listLevel));
        r_.add("pagebreak", qint64(p.pageBreakBefore));
        r_.add("restart", qint64(p.listRestart));
        put();
        for (const RvfItem &item : p.items)
            this->item(item);
    }

    // Every item kind except a page field may be preceded by a CHKP record with its checkpoint;
    // the reader holds it until the next item or embedding takes it.
    void item(const RvfItem &item)
    {
        switch (item.kind) {
        case RvfItem::Text:
            if (item.checkpoint)
                checkpoint("CHKP", *item.checkpoint);
            r_.clear("TEXT");
            r_.add("text", item.text);
            styleRef("style", item.styleNo, true);
            r_.add("tag", item.tag);
            put();
            return;
        case RvfItem::Picture: {
            if (item.checkpoint)
                checkpoint("CHKP", *item.checkpoint);
            // imageIndex puts any new IMAG record at once through a record of its own, so it
            // reaches the stream before this PICT and r_ is left untouched.
            const qint64 image = o_.has(rvfoSavePicturesBody) ? imageIndex(item.picture) : -1;
            r_.clear("PICT");
            r_.add("image", image);
            r_.add("kind", qint64(item.picture.kind));
            size(item.picture.size);
            r_.add("tag", item.tag);
            r_.add("valign", qint64(item.picture.align));
            put();
            return;
        }
        case RvfItem::Control:
            if (!o_.has(rvfoSaveControlsBody))
                return; // the control and whatever marks it are left out
            if (item.checkpoint)
                checkpoint("CHKP", *item.checkpoint);
            r_.clear("CTRL");
            r_.add("class", item.control.className);
            r_.add("caption", item.control.caption);
            size(item.control.size);
            r_.add("tag", item.tag);
            put();
            return;
        case RvfItem::HorizontalLine:
            if (item.checkpoint)
                checkpoint("CHKP", *item.checkpoint);
            r_.clear("HLIN");
            r_.add("color", qint64(item.line.color));
            r_.add("width", qint64(item.line.width));
            r_.add("tag", item.tag);
            put();
            return;
        case RvfItem::HiddenText:
        case RvfItem::Note:
            if (item.checkpoint)
                checkpoint("CHKP", *item.checkpoint);
            // A note carries its kind and tag, hidden text only its tag; embedded() then puts this
            // opening record, the content and NEND.
            r_.clear(item.kind == RvfItem::Note ? "NOTE" : "HIDN");
            if (item.kind == RvfItem::Note)
                r_.add("kind", qint64(item.noteKind));
            r_.add("tag", item.tag);
            embedded(item.embedded.content);
            return;
        // Page fields carry no tag and no checkpoint; the reader keeps them only inside a page
        // header or footer.
        case RvfItem::PageField:
            r_.clear("FLDP");
            r_.add("field", qint64(item.field));
            styleRef("style", item.styleNo, true);
            put();
            return;
        }
    }

    // Keeps each side within what the reader's intField check accepts, 0 to kRvfMaxObjectSide, so
    // a written picture or control always reads: a width of 10000 goes out as 8192 and a negative
    // height as 0.
    void size(QSize s)
    {
        r_.add("width", qint64(std::clamp(s.width(), 0, kRvfMaxObjectSide)));
        r_.add("height", qint64(std::clamp(s.height(), 0, kRvfMaxObjectSide)));
    }

    // Each distinct picture is stored once, before the first item that shows it.
    qint64 imageIndex(const RVPicture &p)
    {
        // Two pictures are one when both kind and bytes match. The new index is the count stored
        // so far, so indices run 0, 1, 2 in order of first use, the same order in which the reader
        // numbers IMAG records.
        const auto key = qMakePair(int(p.kind), p.data);
        if (const auto it = images_.constFind(key); it != images_.cend())
            return *it;
        const qint64 index = images_.size();
        images_.insert(key, int(index));
        RvfRecord image;
        image.clear("IMAG");
        image.add("kind", qint64(p.kind));
        image.addBytes("data", p.data);
        out_.put(image);
        return index;
    }

    const RvfSnapshot &doc_;
    const TRVFOptions &o_;
    RvfEncoder &out_;
    RvfRecord r_;
    QHash<QPair<int, QByteArray>, int> images_;
};

} // namespace

// ---------------------------------------------------------------- reading

struct RvfDocumentReader::State {
    RVDocument &doc;
    QTextCursor &cursor;
    // A copy of the options, so the caller's object need not outlive the reader.
    TRVFOptions o;
    RvfReadMode mode;

    // What is read but not yet in the document: a top-level table until the next block begins (its
    // cells must be merged before they are filled), with the content of its cells.
    RvfContent content;
    // Set while blocks are going in: a load is not an edit the user can take back, and the layout
    // waits for the end.
    struct Insertion {
        // Members are built in declaration order: the undo state is taken before a load turns undo
        // off, then layout deferral and the inserter begin, and the edit block opens last, so
        // everything inserted forms one edit.
        Insertion(QTextDocument *td, bool load, QTextCursor &cursor, const TRVStyle &style)
            : undoWas(td->isUndoRedoEnabled()), deferral(td, load), inserter(cursor, style)
        {
            if (load)
                td->setUndoRedoEnabled(false);
            cursor.beginEditBlock();
        }
        // Put back by endInsertion only after the inserter and the deferral are gone.
        bool undoWas;
        LayoutDeferral deferral;
        RvfContentInserter inserter;
    };
    // Made on the first insertion only, so reading a stream with no content never opens an edit
    // block.
    std::optional<Insertion> insertion;
    // The top-level paragraph being read: its items go into the document as they come.
    std::optional<RvfParagraph> streamed;
    bool streamedBegun = false; // its block is in the document
    // Where paragraphs go: the document's blocks, or a table cell's.
    std::vector<std::vector<RvfBlock> *> containers;
    // Pointers stay valid while the blocks vectors grow, because every RvfTable is owned through
    // the shared_ptr in its block.
    std::vector<RvfTable *> tables;
    bool afterTable = false; // the next paragraph is the one Qt keeps after the table
    bool inParagraphAfterTable = false; // items go to the paragraph kept with the table just read
    // A CHKP read but not yet given to an item or embedding.
    std::optional<RVCheckpoint> pendingCheckpoint;
    bool ended = false;
    // Items and page parts whose content is being read, innermost last; their content is the
    // container on top.
    struct Embedding {
        RvfItem item;      // a hidden-text or note item
        int pagePart = -1; // or a page header or footer: its RVPagePart
        RvfContent content;
    };
    // Owned through unique_ptr, so the content pointer pushed onto containers stays valid when
    // this vector grows.
    std::vector<std::unique_ptr<Embedding>> embeddings;

    // The file's style sheet as far as it was read, and which parts it had.
    TRVStyle fileStyle;
    // stylesSettled is set by settleStyles before the first content record; from then on style
    // records are refused.
    bool hasTextStyles = false, hasParaStyles = false, hasListStyles = false, stylesSettled = false;
    // Filled only when pasting, one entry per file style in file order; empty on load, where file
    // numbers are already document numbers.
    std::vector<int> textMap, paraMap, listMap; // file number -> document number (Paste)

    // An IMAG record as read; known false marks one of an unknown kind, kept as a placeholder so
    // later image numbers still line up.
    struct Image {
        bool known = false;
        RVPictureKind kind = RVPictureKind::Png;
        QByteArray data;
    };
    std::vector<Image> images;

    State(RVDocument &d, QTextCursor &c, const TRVFOptions &options, RvfReadMode m)
        : doc(d), cursor(c), o(options), mode(m)
    {
        containers.push_back(&content.blocks);
    }

    // Closes the edit block and restores undo even when reading stops without finish.
    ~State() { endInsertion(); }

    bool load() const { return mode == RvfReadMode::Load; }

    // Ends whatever top-level block is open: a new one begins, or the file ends.
    void closeTopLevel()
    {
        // The streamed paragraph goes first: any tables still held came after it, since a table's
        // start closes the paragraph before it.
        endStreamed();
        flush();
    }

    void endStreamed()
    {
        // A paragraph that got no items still needs its block, so it begins here with no first
        // item to take a format from.
        if (streamed && !streamedBegun) {
            beginInsertion();
            insertion->inserter.beginParagraph(*streamed, nullptr);
        }
        streamed.reset();
    }

    void streamItem(const RvfItem &item)
    {
        if (!streamed) { // items before any paragraph record go into a paragraph of style 0
            // Any held table goes in first, so the new paragraph follows it in the document.
            flush();
            streamed.emplace();
            streamedBegun = false;
        }
        beginInsertion();
        // The block begins only with the first item, so that beginParagraph can take that item's
        // format.
        if (!streamedBegun) {
            insertion->inserter.beginParagraph(*streamed, &item);
            streamedBegun = true;
        }
        insertion->inserter.insertItem(item);
    }

    // Hands the top-level tables read so far to the document.
    void flush()
    {
        if (content.blocks.empty() || !tables.empty()) // a table being read is not final
            return;
        beginInsertion();
        // Once inserted the blocks are let go; later tables start from an empty list.
        insertion->inserter.insert(content.blocks);
        content.blocks.clear();
    }

    void beginInsertion()
    {
        if (!insertion)
            insertion.emplace(doc.textDocument(), load(), cursor, doc.style());
    }

    void endInsertion()
    {
        if (!insertion)
            return;
        // The edit block closes first, then the inserter and layout deferral are destroyed, and
        // only after that is undo set back to its earlier state.
        cursor.endEditBlock();
        const bool undoWas = insertion->undoWas;
        insertion.reset();
        doc.textDocument()->setUndoRedoEnabled(undoWas);
    }

    // ---- records
    bool untyped = false; // of the record being read

    bool record(const RvfRecord &r, QString *error)
    {
        // Kept for resolve, which in an untyped record takes a string that parses as a number as a
        // style number.
        untyped = r.untyped;
        if (ended)
            return true; // whatever a newer writer puts after the end
        const auto t = [&r](const char *tag) { return r.tag == tag; };
        if (t("TEXT")) { // most records by far
            settleStyles();
            return item(r, error);
        }
        if (t("TSTY") || t("PSTY") || t("PTAB") || t("LSTY") || t("LLEV"))
            return style(r, error);
        if (t("DOCP")) {
            // Only a load with rvfoLoadDocProperties takes the title, and only from a string
            // field; a paste ignores it.
            if (load() && o.has(rvfoLoadDocProperties))
                if (const RvfValue *v = r.find(0, "title"); v && v->type == RvfValue::String)
                    doc.textDocument()->setMetaInformation(QTextDocument::DocumentTitle, v->text);
            return true;
        }
        if (t("BACK"))
            return background(r, error);
        if (t("LAYO"))
            return layout(r);
        if (t("IMAG"))
            return image(r, error);
        if (t("ENDF")) {
            // Every note, hidden text and page part must have been closed by NEND before ENDF.
            if (!embeddings.empty())
                return fail(error, QStringLiteral("the file ends inside a note, hidden text or page header"));
            ended = true;
            return true;
        }
        // Every record from here on is content, so the file's styles settle first; DOCP, BACK,
        // LAYO and IMAG above may stand anywhere in the stream.
        settleStyles();
        if (t("PARA"))
            return paragraph(r, error);
        if (t("PICT") || t("CTRL") || t("HLIN"))
            return item(r, error);
        // A CHKP waits for the next item, note or hidden text; an ECHK marks the end of the
        // content and only finish applies it, on a load.
        if (t("CHKP") || t("ECHK")) {
            RVCheckpoint cp;
            FieldReader f{r};
            f("name", cp.name);
            f("tag", cp.tag);
            f("event", cp.raiseEvent);
            if (t("ECHK"))
                content.endCheckpoint = cp;
            else
                pendingCheckpoint = cp;
            return true;
        }
        if (t("HIDN") || t("NOTE") || t("PGHF"))
            return beginEmbedding(r, error);
        if (t("NEND"))
            return endEmbedding(error);
        if (t("FLDP"))
            return pageField(r, error);
        if (t("TABL"))
            return table(r, error);
        if (t("CELL"))
            return cell(r, error);
        if (t("CEND")) {
            // Valid only when the innermost open container is a cell of the innermost table; an
            // embedding left open in the cell fails here.
            if (tables.empty() || containers.size() != tables.size() + 1)
                return fail(error, QStringLiteral("a cell ends outside a table"));
            containers.pop_back();
            inParagraphAfterTable = false;
            return true;
        }
        // A table ends between cells, after its last CEND. afterTable lets the next PARA become
        // the paragraph of this table's block.
        if (t("TEND")) {
            if (tables.empty() || containers.size() != tables.size())
                return fail(error, QStringLiteral("a table ends where none began"));
            tables.pop_back();
            inParagraphAfterTable = false;
            afterTable = true;
            return true;
        }
        return true; // a record of a newer version
    }

    bool background(const RvfRecord &r, QString *error)
    {
        // A paste and a load without rvfoLoadBack read past the record and leave the background as
        // it is.
        if (!load() || !o.has(rvfoLoadBack))
            return true;
        // Starts from the document's own color, so a record without a valid color keeps it.
        quint32 color = doc.background();
        RVBackgroundPicture picture;
        FieldReader f{r};
        f("color", color);
        // Position 1 holds the image number, read below by intField, so the reader skips to
        // position 2 for the position field.
        f.index = 2;
        f("position", picture.position);
        qint64 index = -1;
        if (!intField(r, 1, "image", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), index))
            return fail(error, QStringLiteral("the background's image number is damaged"));
        // -1 means no picture. With two images read so far, 5 fails, or under
        // rvfoConvLargeImageIdxToZero becomes 0; with none read yet it becomes -1.
        if (index < -1 || index >= qint64(images.size())) {
            if (!o.has(rvfoConvLargeImageIdxToZero))
                return fail(error, QStringLiteral("the background refers to image %1, which the file lacks").arg(index));
            index = images.empty() ? -1 : 0;
        }
        if (index >= 0 && images[std::size_t(index)].known) { // one of an unknown kind was skipped as asked
            picture.picture.kind = images[std::size_t(index)].kind;
            picture.picture.data = images[std::size_t(index)].data;
        }
        doc.setBackground(color);
        doc.setBackgroundPicture(picture);
        return true;
    }

    bool layout(const RvfRecord &r)
    {
        if (!load() || !o.has(rvfoLoadLayout))
            return true;
        // Starts from the current settings, so a field the record lacks or damages leaves the
        // document's value.
        RVLayout l = doc.layout();
        RVPageSetup p = doc.pageSetup();
        FieldReader f{r};
        f("left", l.leftMargin);
        f("top", l.topMargin);
        f("right", l.rightMargin);
        f("bottom", l.bottomMargin);
        f("paperwidth", p.paperWidth);
        f("paperheight", p.paperHeight);
        f("pageleft", p.leftMargin);
        f("pagetop", p.topMargin);
        f("pageright", p.rightMargin);
        f("pagebottom", p.bottomMargin);
        // Beyond these no page is laid out in reasonable time.
        for (int *margin : {&l.leftMargin, &l.topMargin, &l.rightMargin, &l.bottomMargin})
            *margin = std::clamp(*margin, 0, kRvfMaxObjectSide);
        // Page measures are twips, held to 0..288000; a paper width of 400000 becomes 288000.
        for (int *twips : {&p.paperWidth, &p.paperHeight, &p.leftMargin, &p.topMargin, &p.rightMargin, &p.bottomMargin})
            *twips = std::clamp(*twips, 0, kMaxPageTwips);
        doc.setLayout(l);
        doc.setPageSetup(p);
        return true;
    }

    bool style(const RvfRecord &r, QString *error)
    {
        // All styles must come before content, since content already read refers to the sheet as
        // settled.
        if (stylesSettled)
            return fail(error, QStringLiteral("styles follow the document's content"));
        TRVStyle &s = fileStyle;
        const auto t = [&r](const char *tag) { return r.tag == tag; };
        // Checked before adding: once any one kind reaches kMaxStyles, no style of any kind is
        // accepted.
        if (std::max({s.TextStyles.size(), s.ParaStyles.size(), s.ListStyles.size()}) >= std::size_t(kMaxStyles))
            return fail(error, QStringLiteral("the file holds too many styles"));
        if (t("TSTY")) {
            // The first style of each kind clears what fileStyle started with, so the file's list
            // replaces those styles instead of adding to them.
            if (!hasTextStyles)
                s.TextStyles.clear();
            hasTextStyles = true;
            rvfields::textStyle(s.TextStyles.emplace_back(), FieldReader{r});
        } else if (t("PSTY")) {
            if (!hasParaStyles)
                s.ParaStyles.clear();
            hasParaStyles = true;
            rvfields::paraStyle(s.ParaStyles.emplace_back(), FieldReader{r});
        } else if (t("PTAB")) {
            // A tab stop belongs to the last PSTY read, with at most 256 per style.
            if (!hasParaStyles || s.ParaStyles.back().tabs.size() >= 256)
                return fail(error, QStringLiteral("a tab stop belongs to no paragraph style"));
            rvfields::tab(s.ParaStyles.back().tabs.emplace_back(), FieldReader{r});
        } else if (t("LSTY")) {
            if (!hasListStyles)
                s.ListStyles.clear();
            hasListStyles = true;
            FieldReader{r}("name", s.ListStyles.emplace_back().name);
        } else {
            // A list level belongs to the last LSTY read, with at most 16 per list style.
            if (!hasListStyles || s.ListStyles.back().levels.size() >= 16)
                return fail(error, QStringLiteral("a list level belongs to no list style"));
            rvfields::listLevel(s.ListStyles.back().levels.emplace_back(), FieldReader{r});
        }
        return true;
    }

    // Before the first content record the file's styles take their place in the document.
    void settleStyles()
    {
        if (stylesSettled)
            return;
        stylesSettled = true;
        // A list shows its paragraphs through a level; a list style without one gets the default.
        for (RVListStyle &list : fileStyle.ListStyles)
            if (list.levels.empty())
                list.levels.emplace_back();
        TRVStyle &target = doc.style();
        // On load each sheet the file gave replaces the document's whole; a sheet the file lacked
        // stays as it is.
        if (load()) {
            if (hasTextStyles && !fileStyle.TextStyles.empty())
                target.TextStyles = fileStyle.TextStyles;
            if (hasParaStyles && !fileStyle.ParaStyles.empty())
                target.ParaStyles = fileStyle.ParaStyles;
            if (hasListStyles)
                target.ListStyles = fileStyle.ListStyles;
            return;
        }
        // On paste each file style is handed to the document's sheet and the number it returns is
        // recorded, e.g. textMap[2] = 5 when file style 2 becomes document style 5.
        if (hasTextStyles)
            for (const RVTextStyle &s : fileStyle.TextStyles)
                textMap.push_back(target.addTextStyleIfNeeded(s));
        if (hasParaStyles)
            for (const RVParaStyle &s : fileStyle.ParaStyles)
                paraMap.push_back(target.addParaStyleIfNeeded(s));
        if (hasListStyles)
            for (const RVListStyle &s : fileStyle.ListStyles)
                listMap.push_back(target.addListStyleIfNeeded(s));
    }

    // A style reference of the file (number or name) as a number of the document's style sheet.
    template <class Style>
    bool resolve(const RvfValue *v, const std::vector<Style> &fileStyles, bool fileHas, const std::vector<Style> &docStyles,
                 const std::vector<int> &map, const char *what, int &out, QString *error)
    {
        // A reference points into the file's sheet when pasting a file that has that sheet,
        // otherwise into the document's, which on load already is the file's.
        const std::vector<Style> &sheet = fileHas && !load() ? fileStyles : docStyles;
        qint64 no = -1;
        bool byName = false;
        // A missing field means style 0.
        if (!v) {
            no = 0;
        } else if (v->type == RvfValue::String && !(untyped && rvfNumber(*v, no))) {
            byName = true;
            for (std::size_t i = 0; i < sheet.size(); ++i)
                if (sheet[i].name == v->text) {
                    no = qint64(i);
                    break;
                }
        } else {
            rvfNumber(*v, no);
        }
        // Out of range fails, or under rvfoConvUnknownStylesToZero becomes style 0.
        if (no < 0 || no >= qint64(sheet.size())) {
            if (!o.has(rvfoConvUnknownStylesToZero)) {
                const QString shown = byName ? QStringLiteral("\"%1\"").arg(v->text) : QString::number(no);
                return fail(error, QStringLiteral("the %1 style %2 does not exist").arg(QLatin1String(what), shown));
            }
            no = 0;
        }
        // On paste the file number is mapped, e.g. file style 3 goes to textMap[3]; a number
        // beyond the map passes unchanged.
        out = fileHas && !load() && std::size_t(no) < map.size() ? map[std::size_t(no)] : int(no);
        return true;
    }

    bool textStyle(const RvfValue *v, int &out, QString *error)
    {
        return resolve(v, fileStyle.TextStyles, hasTextStyles, doc.style().TextStyles, textMap, "text", out, error);
    }

    // Below top level items go to the last block's paragraph, or to a new default one when the
    // last block is a table that has not taken a paragraph of its own.
    RvfParagraph &currentParagraph()
    {
        std::vector<RvfBlock> &blocks = *containers.back();
        if (blocks.empty() || (blocks.back().table && !inParagraphAfterTable))
            blocks.emplace_back(); // items before any paragraph record go into a paragraph of style 0
        return blocks.back().paragraph;
    }

    // Between the cells of a table only cells may stand; true (with the reason) when content does.
    bool betweenCells(QString *error) const
    {
        if (tables.empty() || containers.size() != tables.size())
            return false;
        fail(error, QStringLiteral("content stands between the cells of a table"));
        return true;
    }

    bool paragraph(const RvfRecord &r, QString *error)
    {
        if (betweenCells(error))
            return false;
        RvfParagraph p;
        // The style sits at position 0, so the other fields are read from position 1.
        if (!resolve(r.find(0, "style"), fileStyle.ParaStyles, hasParaStyles, doc.style().ParaStyles, paraMap,
                     "paragraph", p.paraNo, error))
            return false;
        int list = -1, level = 0;
        FieldReader f{r};
        f.index = 1;
        f("list", list);
        f("level", level);
        f("pagebreak", p.pageBreakBefore);
        f("restart", p.listRestart);
        // The list is checked against the file's list sheet when pasting a file that has one, else
        // against the document's; levels run 0 to 8. Under rvfoConvUnknownStylesToZero a bad pair
        // becomes list 0 level 0, or no list when there are no lists.
        if (list >= 0) {
            const qint64 count = hasListStyles && !load() ? qint64(fileStyle.ListStyles.size())
                                                          : qint64(doc.style().ListStyles.size());
            if (list >= count || level < 0 || level > 8) {
                if (!o.has(rvfoConvUnknownStylesToZero))
                    return fail(error, QStringLiteral("the list style %1 does not exist").arg(list));
                list = count > 0 ? 0 : -1;
                level = 0;
            }
            if (list >= 0 && hasListStyles && !load() && std::size_t(list) < listMap.size())
                list = listMap[std::size_t(list)];
        }
        p.listNo = list;
        p.listLevel = list >= 0 ? level : 0;
        // A paragraph outside any list keeps no level and no restart flag.
        p.listRestart = p.listRestart && list >= 0;
        if (containers.size() == 1) {
            // Right after a table, the block the document keeps after it takes the paragraph.
            closeTopLevel();
            streamed = std::move(p);
            streamedBegun = false;
            afterTable = false;
            return true;
        }
        std::vector<RvfBlock> &blocks = *containers.back();
        // Inside a cell or embedding, a PARA right after TEND becomes the paragraph of that
        // table's block, and the items after it go there too.
        inParagraphAfterTable = afterTable && !blocks.empty() && blocks.back().table;
        if (inParagraphAfterTable) {
            blocks.back().paragraph = std::move(p);
        } else {
            blocks.emplace_back();
            blocks.back().paragraph = std::move(p);
        }
        afterTable = false;
        return true;
    }

    bool image(const RvfRecord &r, QString *error)
    {
        if (images.size() >= 1000000)
            return fail(error, QStringLiteral("the file holds too many pictures"));
        Image im;
        const RvfValue *kind = r.find(0, "kind");
        const RvfValue *data = r.find(1, "data");
        qint64 k = -1;
        // known only when the kind is a number from 0 to kRVPictureKindLast.
        im.known = kind && rvfNumber(*kind, k) && k >= 0 && k <= kRVPictureKindLast;
        if (!im.known && !o.has(rvfoIgnoreUnknownPicFmt))
            return fail(error, QStringLiteral("a picture is of an unknown format"));
        if (im.known) {
            im.kind = RVPictureKind(k);
            // Data of any other type leaves the image empty.
            if (data && data->type == RvfValue::Bytes)
                im.data = data->bytes;
        }
        // Pushed even when unknown, so the IMAG record numbered i is always images[i].
        images.push_back(std::move(im));
        return true;
    }

    // Unlike FieldReader, a field that exists but is not a number or lies outside [lo, hi] is an
    // error; only a missing one keeps the default.
    static bool intField(const RvfRecord &r, std::size_t index, const char *name, qint64 lo, qint64 hi, qint64 &out)
    {
        const RvfValue *v = r.find(index, name);
        if (!v)
            return true; // keeps the caller's default
        qint64 n;
        if (!rvfNumber(*v, n) || n < lo || n > hi)
            return false;
        out = n;
        return true;
    }

    bool item(const RvfRecord &r, QString *error)
    {
        if (betweenCells(error))
            return false;
        RvfItem item;
        // Taken now, so the checkpoint is spent even if this item is then skipped.
        item.checkpoint = std::move(pendingCheckpoint);
        pendingCheckpoint.reset();
        FieldReader f{r};
        if (r.tag == "TEXT") {
            f("text", item.text);
            if (!textStyle(r.find(1, "style"), item.styleNo, error))
                return false;
            f.index = 2;
            f("tag", item.tag);
        } else if (r.tag == "PICT") {
            item.kind = RvfItem::Picture;
            qint64 index = -1, kind = 0, w = 0, h = 0;
            // Width and height must lie in 0..kRvfMaxObjectSide, which Writer's clamp keeps to.
            if (!intField(r, 0, "image", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), index)
                || !intField(r, 2, "width", 0, kRvfMaxObjectSide, w) || !intField(r, 3, "height", 0, kRvfMaxObjectSide, h))
                return fail(error, QStringLiteral("a picture's size or image number is out of range"));
            // An unknown kind drops the whole picture when rvfoIgnoreUnknownPicFmt is set.
            if (!intField(r, 1, "kind", 0, kRVPictureKindLast, kind)) {
                if (!o.has(rvfoIgnoreUnknownPicFmt))
                    return fail(error, QStringLiteral("a picture is of an unknown format"));
                return true;
            }
            // -1 is a picture written without its body: it keeps the record's kind and has no
            // data.
            if (index < -1 || index >= qint64(images.size())) {
                if (!o.has(rvfoConvLargeImageIdxToZero))
                    return fail(error, QStringLiteral("a picture refers to image %1, which the file lacks").arg(index));
                index = images.empty() ? -1 : 0;
            }
            item.picture.kind = RVPictureKind(kind);
            if (index >= 0) {
                const Image &im = images[std::size_t(index)];
                if (!im.known)
                    return true; // skipped as IgnoreUnknownPicFmt asks
                item.picture.kind = im.kind;
                item.picture.data = im.data;
            }
            item.picture.size = QSize(int(w), int(h));
            f.index = 4;
            f("tag", item.tag);
            f("valign", item.picture.align);
        } else if (r.tag == "HLIN") {
            item.kind = RvfItem::HorizontalLine;
            f("color", item.line.color);
            f("width", item.line.width);
            f("tag", item.tag);
            // A newer version may draw thicker lines; this one draws them as thick as it can.
            item.line.width = std::clamp(item.line.width, RVHorizontalLine::kMinWidth, RVHorizontalLine::kMaxWidth);
        } else {
            // Any other tag that reaches item() is CTRL.
            item.kind = RvfItem::Control;
            qint64 w = 0, h = 0;
            f("class", item.control.className);
            f("caption", item.control.caption);
            if (!intField(r, 2, "width", 0, kRvfMaxObjectSide, w) || !intField(r, 3, "height", 0, kRvfMaxObjectSide, h))
                return fail(error, QStringLiteral("a control's size is out of range"));
            item.control.size = QSize(int(w), int(h));
            f.index = 4;
            f("tag", item.tag);
            // A control of an unregistered class is dropped under rvfoIgnoreUnknownCtrls;
            // otherwise the read fails.
            if (!isRegisteredControlClass(item.control.className)) {
                if (o.has(rvfoIgnoreUnknownCtrls))
                    return true;
                return fail(error, QStringLiteral("a control of the unknown class \"%1\"").arg(item.control.className));
            }
        }
        addItem(std::move(item));
        return true;
    }

    bool inPagePart() const
    {
        // True when any open embedding is a page header or footer, however deep.
        return std::any_of(embeddings.begin(), embeddings.end(), [](const auto &e) { return e->pagePart >= 0; });
    }

    // A note holds paragraphs with hidden text at most; hidden text, text; a page part, a note's
    // content with page fields. Deeper nesting is refused, so that a hostile file cannot nest
    // without bound.
    bool beginEmbedding(const RvfRecord &r, QString *error)
    {
        if (betweenCells(error))
            return false;
        auto e = std::make_unique<Embedding>();
        FieldReader f{r};
        const bool hidden = r.tag == "HIDN";
        if (r.tag == "PGHF") {
            // A page part opens only at top level, outside every table and embedding.
            if (!embeddings.empty() || !tables.empty())
                return fail(error, QStringLiteral("a page header or footer stands inside the text"));
            qint64 part = -1;
            // A missing part field leaves -1 and fails as one out of range does.
            if (!intField(r, 0, "part", 0, kRVPagePartLast, part) || part < 0)
                return fail(error, QStringLiteral("a page part is neither header nor footer"));
            e->pagePart = int(part);
        } else {
            // Refused: any embedding past depth kMaxEmbeddingDepth, anything inside hidden text,
            // and a note inside anything. So hidden text may stand in a note or page part, and a
            // note only at top level or in a cell.
            if (embeddings.size() >= std::size_t(kMaxEmbeddingDepth)
                || std::any_of(embeddings.begin(), embeddings.end(), [&](const auto &outer) {
                       return outer->item.kind == RvfItem::HiddenText || !hidden;
                   }))
                return fail(error, QStringLiteral("a note or hidden text stands inside another"));
            e->item.kind = hidden ? RvfItem::HiddenText : RvfItem::Note;
            e->item.checkpoint = std::move(pendingCheckpoint);
            pendingCheckpoint.reset();
            // A note reads its kind at position 0 and its tag after it; hidden text skips to
            // position 1 for its tag.
            if (!hidden)
                f("kind", e->item.noteKind);
            else
                f.index = 1;
            f("tag", e->item.tag);
        }
        containers.push_back(&e->content.blocks);
        embeddings.push_back(std::move(e));
        inParagraphAfterTable = afterTable = false;
        return true;
    }

    bool endEmbedding(QString *error)
    {
        // The embedding must be the innermost open container: one entry for content.blocks, one
        // per open table's cell, one per embedding.
        if (embeddings.empty() || containers.size() != tables.size() + 1 + embeddings.size())
            return fail(error, QStringLiteral("a note, hidden text or page header ends where none began"));
        std::unique_ptr<Embedding> e = std::move(embeddings.back());
        embeddings.pop_back();
        containers.pop_back();
        inParagraphAfterTable = afterTable = false;
        // The content becomes shared and const from here on.
        auto content = std::make_shared<const RvfContent>(std::move(e->content));
        if (e->pagePart >= 0) {
            // A paste reads a page part through but leaves the document's own.
            if (load())
                doc.setPagePart(RVPagePart(e->pagePart), std::move(content));
            return true;
        }
        e->item.embedded.content = std::move(content);
        // The item goes to the container now on top, the one the embedding was opened in.
        addItem(std::move(e->item));
        return true;
    }

    bool pageField(const RvfRecord &r, QString *error)
    {
        if (!inPagePart())
            return true; // a page field means nothing in the text
        RvfItem item;
        item.kind = RvfItem::PageField;
        FieldReader f{r};
        f("field", item.field);
        if (!textStyle(r.find(1, "style"), item.styleNo, error))
            return false;
        addItem(std::move(item));
        return true;
    }

    void addItem(RvfItem item)
    {
        // At top level the item streams into the document at once; anywhere else it joins the
        // current paragraph of the open container.
        if (containers.size() == 1)
            streamItem(item);
        else
            currentParagraph().items.push_back(std::move(item));
        // Clearing afterTable means a PARA after an item that followed TEND starts a new block
        // rather than filling the table's.
        afterTable = false;
    }

    bool table(const RvfRecord &r, QString *error)
    {
        qint64 rows = 0, columns = 0;
        // Each side must be 1..100000 and their product at most 100000, so 400 × 300 = 120000
        // fails; a missing side stays 0 and fails too. Both sides are bounded first, so the
        // product cannot overflow.
        if (!intField(r, 0, "rows", 1, kRvfMaxTableCells, rows) || !intField(r, 1, "columns", 1, kRvfMaxTableCells, columns)
            || rows * columns > kRvfMaxTableCells || rows == 0 || columns == 0)
            return fail(error, QStringLiteral("a table's size is out of range"));
        if (tables.size() >= std::size_t(kMaxTableNesting))
            return fail(error, QStringLiteral("tables are nested too deeply"));
        if (!embeddings.empty())
            return fail(error, QStringLiteral("a table stands inside a note, hidden text or page header"));
        // A table may begin at top level or inside a cell, not between cells.
        if (tables.size() + 1 != containers.size())
            return fail(error, QStringLiteral("a table begins between the cells of another"));
        // At top level the open paragraph and any held tables go in first; this table then stays
        // in content until a later block or finish flushes it.
        if (containers.size() == 1)
            closeTopLevel();
        std::vector<RvfBlock> &blocks = *containers.back();
        blocks.emplace_back();
        // Held through shared_ptr, so the pointer pushed onto tables survives later growth of
        // blocks.
        blocks.back().table = std::make_shared<RvfTable>();
        RvfTable &t = *blocks.back().table;
        t.rows = int(rows);
        t.columns = int(columns);
        FieldReader f{r};
        f.index = 2;
        f("border", t.border);
        f("spacing", t.cellSpacing);
        f("padding", t.cellPadding);
        // Border, spacing and padding are held to 0..100 pixels.
        t.border = std::clamp(t.border, 0, 100);
        t.cellSpacing = std::clamp(t.cellSpacing, 0, 100);
        t.cellPadding = std::clamp(t.cellPadding, 0, 100);
        QString widths;
        f("widths", widths);
        if (!widths.isEmpty()) {
            // An entry that is not a number reads as 0, which means as wide as the content needs.
            const QStringList parts = widths.split(QLatin1Char(','));
            if (parts.size() != t.columns)
                return fail(error, QStringLiteral("a table's column widths do not match its columns"));
            for (const QString &part : parts)
                t.columnWidths.push_back(std::clamp(part.toInt(), 0, kRvfMaxObjectSide));
        }
        f("bordercolor", t.borderColor);
        f("color", t.background);
        f("widthtype", t.widthType);
        f("width", t.width);
        f("align", t.alignment);
        // Percent widths run 0..100, pixel widths 0..rvtable::kMaxWidth.
        t.width = std::clamp(t.width, 0, t.widthType == RVTableWidthType::Percent ? 100 : rvtable::kMaxWidth);
        tables.push_back(&t);
        inParagraphAfterTable = false;
        afterTable = false;
        return true;
    }

    bool cell(const RvfRecord &r, QString *error)
    {
        if (tables.empty() || containers.size() != tables.size())
            return fail(error, QStringLiteral("a cell stands outside a table"));
        RvfTable &t = *tables.back();
        // A table holds at most rows × columns cell records, e.g. 6 for 2 × 3, though spans leave
        // some out.
        if (t.cells.size() >= std::size_t(t.rows) * std::size_t(t.columns))
            return fail(error, QStringLiteral("a table holds more cells than its size"));
        qint64 row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        quint32 color = rvNoColor;
        // Spans must stay inside the table: in a 3-row table a cell at row 1 may span at most 2
        // rows. A missing field keeps the default set above.
        if (!intField(r, 0, "row", 0, t.rows - 1, row) || !intField(r, 1, "column", 0, t.columns - 1, column)
            || !intField(r, 2, "rowspan", 1, t.rows - row, rowSpan)
            || !intField(r, 3, "columnspan", 1, t.columns - column, columnSpan))
            return fail(error, QStringLiteral("a cell lies outside its table"));
        FieldReader f{r};
        f.index = 4;
        f("color", color);
        RvfCellBorder sides[4];
        for (const auto &[width, colorName, b] :
             {std::tuple{"leftwidth", "leftcolor", &sides[0]}, {"topwidth", "topcolor", &sides[1]},
              {"rightwidth", "rightcolor", &sides[2]}, {"bottomwidth", "bottomcolor", &sides[3]}}) {
            f(width, b->width);
            f(colorName, b->color);
            b->width = std::clamp(b->width, 0, 100);
        }
        RVCellVAlign vAlign = RVCellVAlign::Top;
        int rowHeight = 0;
        f("valign", vAlign);
        f("rowheight", rowHeight);
        // t.cells grows only here, while no cell of this table is open, so the &c.blocks pushed
        // below stays valid while the cell is read.
        RvfCell &c = t.cells.emplace_back();
        c.left = sides[0];
        c.top = sides[1];
        c.right = sides[2];
        c.bottom = sides[3];
        c.row = int(row);
        c.column = int(column);
        c.rowSpan = int(rowSpan);
        c.columnSpan = int(columnSpan);
        c.background = color;
        c.vAlign = vAlign;
        // Above 0 is a least height, below 0 an exact one; both are held to rvtable::kMaxRowHeight
        // either way.
        c.rowHeight = std::clamp(rowHeight, -rvtable::kMaxRowHeight, rvtable::kMaxRowHeight);
        containers.push_back(&c.blocks);
        inParagraphAfterTable = false;
        return true;
    }
};

RvfDocumentReader::RvfDocumentReader(RVDocument &doc, QTextCursor &cursor, const TRVFOptions &options, RvfReadMode mode)
    : d_(std::make_unique<State>(doc, cursor, options, mode))
{
}

RvfDocumentReader::~RvfDocumentReader() = default;

// Each decoded record goes to the state in stream order; false means the stream is refused, with
// the reason in error.
bool RvfDocumentReader::record(const RvfRecord &record, QString *error)
{
    return d_->record(record, error);
}

// Settles styles for a stream that had no content, puts in the last paragraph and any held tables,
// and on load sets the end checkpoint, which a paste drops. The insertion ends before the
// truncation check, so even a truncated stream leaves undo as it was.
bool RvfDocumentReader::finish(QString *error)
{
    d_->settleStyles();
    d_->closeTopLevel();
    if (d_->load() && d_->content.endCheckpoint) {
        d_->beginInsertion();
        setEndCheckpoint(*d_->doc.textDocument(), d_->content.endCheckpoint);
    }
    d_->endInsertion();
    if (!d_->ended)
        return fail(error, QStringLiteral("the file is truncated"));
    return true;
}

RvfSnapshot snapshotOf(const RVDocument &doc, RvfContent content)
{
    // Gathers the given content with the document's style sheet, background, layout, page setup
    // and title; pageParts starts empty and the loop below fills it.
    RvfSnapshot snapshot{std::move(content), doc.style(),     doc.background(),
                         doc.backgroundPicture(), doc.layout(), doc.pageSetup(),
                         {},                      doc.textDocument()->metaInformation(QTextDocument::DocumentTitle)};
    for (int part = 0; part <= kRVPagePartLast; ++part)
        snapshot.pageParts[part] = doc.pagePart(RVPagePart(part));
    return snapshot;
}

void writeRvfRecords(const RvfSnapshot &snapshot, const TRVFOptions &options, RvfEncoder &out)
{
    Writer(snapshot, options, out).run();
}

void writeRvfRecords(const RVDocument &doc, const TRVFOptions &options, RvfEncoder &out)
{
    // Captures the document's content with contentOf and writes it with everything else the
    // snapshot holds.
    writeRvfRecords(snapshotOf(doc, contentOf(*doc.textDocument())), options, out);
}

bool readRvfBytes(RVDocument &doc, QTextCursor &cursor, const QByteArray &bytes, const TRVFOptions &options,
                  RvfReadMode mode, QString *error)
{
    RvfDocumentReader reader(doc, cursor, options, mode);
    QString why;
    const bool decoded = decodeRvf(bytes, reader.sink(), &why);
    // finish runs even when decoding failed, so the insertion is always closed; it reports its own
    // reason only after a successful decode, so a decoder's reason is not overwritten.
    const bool finished = reader.finish(decoded ? &why : nullptr);
    if (!decoded || !finished)
        return fail(error, QStringLiteral("Cannot read the RVF document: %1").arg(why));
    return true;
}

QByteArray writeRvfBytes(const RvfSnapshot &snapshot, const TRVFOptions &options)
{
    // rvfoSaveBinary picks the binary encoder, otherwise the text one; both get the very same
    // records from Writer.
    if (options.has(rvfoSaveBinary)) {
        RvfBinaryEncoder out;
        writeRvfRecords(snapshot, options, out);
        return out.finish();
    }
    RvfTextEncoder out;
    writeRvfRecords(snapshot, options, out);
    return out.finish();
}

QByteArray writeRvfBytes(const RVDocument &doc, const TRVFOptions &options)
{
    return writeRvfBytes(snapshotOf(doc, contentOf(*doc.textDocument())), options);
}

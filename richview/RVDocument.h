#pragma once
// One document of the editor: Qt's text document plus what our model adds to it (the style sheet,
// the layout margins, the background). Headless: the file formats and the command-line tool work on
// it without any widget.

#include "RVBackground.h"
#include "RVEmbeddedItems.h"
#include "RVStyle.h"

#include <QObject>
#include <QTextDocument>
#include <functional>
#include <optional>

// Formats an item is written in, as the save hooks are told (rvsfText, rvsfHTML, rvsfRTF, rvsfRVF).
enum class RVSaveFormat { Text, HTML, RTF, RVF };
// Where a hyperlink being read comes from (rvlfText, rvlfHTML, rvlfRTF, rvlfRVF, rvlfURL, rvlfOther).
enum class RVLinkFormat { Text, HTML, RTF, RVF, URL, Other };

// Items of kinds other than text and pictures are Qt objects of these types; their data are
// properties of the object's format.
namespace rvobject {
// A form control: its class name ("TButton" …) and caption. The control items themselves are
// added by the form-control feature; files meet them only through OnSaveComponentToFile.
constexpr int Control = QTextFormat::UserObject + 1;
constexpr int ControlClass = QTextFormat::UserProperty + 20;
constexpr int ControlCaption = QTextFormat::UserProperty + 21;
} // namespace rvobject

// The printed page: paper size and margins in twips (1/1440 inch); A4 with 20 mm margins.
struct RVPageSetup {
    int paperWidth = 11906, paperHeight = 16838;
    int leftMargin = 1134, topMargin = 1134, rightMargin = 1134, bottomMargin = 1134;
    bool operator==(const RVPageSetup &) const = default;
};

// What a printed page shows above and below its text: the header and footer of every page, and the
// first page's own in their place where the document has them. The numbers are stored in files.
enum class RVPagePart { Header, Footer, FirstHeader, FirstFooter };
constexpr int kRVPagePartLast = int(RVPagePart::FirstFooter);

struct RVLayout {
    int leftMargin = 0, topMargin = 20, rightMargin = 0, bottomMargin = 20; // pixels
    bool operator==(const RVLayout &) const = default;
};

class RVDocument : public QObject
{
    Q_OBJECT
public:
    explicit RVDocument(QObject *parent = nullptr);

    QTextDocument *textDocument() const { return doc_; }
    TRVStyle &style() { return style_; }
    const TRVStyle &style() const { return style_; }

    const RVLayout &layout() const { return layout_; }
    void setLayout(const RVLayout &layout);
    RVColor background() const { return background_; }
    void setBackground(RVColor color);
    const RVBackgroundPicture &backgroundPicture() const { return backgroundPicture_; }
    void setBackgroundPicture(const RVBackgroundPicture &picture);
    const RVPageSetup &pageSetup() const { return pageSetup_; }
    void setPageSetup(const RVPageSetup &setup) { pageSetup_ = setup; }
    // A page header or footer: paragraphs that may hold page fields; none when the pages have none.
    // A first page's part without paragraphs leaves that page without a header or footer.
    const RVEmbeddedContent &pagePart(RVPagePart part) const { return pageParts_[std::size_t(part)]; }
    void setPagePart(RVPagePart part, RVEmbeddedContent content) { pageParts_[std::size_t(part)] = std::move(content); }
    // What page `page` (from 1) shows for Header or Footer: the first page's own part where there is one.
    const RVEmbeddedContent &pagePartOn(RVPagePart part, int page) const;

    // A hyperlink met while reading: Target and Extras as the file gives them; StyleNo comes in as
    // the link's text style and may be changed, ItemTag (the target kept in the document) comes in
    // empty. Without a hook the tag is the target.
    std::function<void(const QString &Target, const QString &Extras, RVLinkFormat DocFormat, int &StyleNo,
                       QString &ItemTag)>
        OnReadHyperlink;
    // A hyperlink being written: ItemNo and the item's format; Target comes in as the item's tag.
    std::function<void(int ItemNo, const QTextCharFormat &Item, RVSaveFormat SaveFormat, QString &Target,
                       QString &Extras)>
        OnWriteHyperlink;
    // An object item of a kind the writer does not know (a control): OutStr comes in as what the
    // writer would write and goes out as what is written, in the syntax of SaveFormat.
    std::function<void(const QString &Path, const QTextFormat &SaveMe, RVSaveFormat SaveFormat, QString &OutStr)>
        OnSaveComponentToFile;
    // A reader got past damage without losing anything (a file that ends inside a group): the
    // document holds all the file had, and what the warning says is for the error log.
    std::function<void(const QString &Warning)> OnReadWarning;

signals:
    // The background colour or picture changed: a view repaints.
    void backgroundChanged();

public:
    // Empties the document: one empty paragraph in text style 0 and paragraph style 0, the default
    // layout, no background colour or picture, the default page setup without header or footer.
    // The style sheet stays.
    void clear();
    // Exchanges everything the two documents hold (the text, the style sheet, the layout, the
    // background, the page setup, the headers and footers) with `other`, which lives on the same
    // thread; the hooks stay. A document read elsewhere so takes the place of this one without copying.
    void swap(RVDocument &other);

    // The document as a list of items: every text run is one item, an empty paragraph one empty text
    // item, every embedded object one item, a table one item.
    int itemCount() const;
    // The item count as whoever filled the document knows it (a text file read into an empty
    // document: one item a paragraph), until the next change; otherwise none, and it is counted.
    std::optional<int> knownItemCount() const { return knownItemCount_; }
    void setKnownItemCount(int count) { knownItemCount_ = count; }

private:
    void applyLayout();
    // Follows the changes of the text document held now.
    void watchText();

    QTextDocument *doc_;
    TRVStyle style_;
    RVLayout layout_;
    RVColor background_ = rvNoColor;
    RVBackgroundPicture backgroundPicture_;
    RVPageSetup pageSetup_;
    RVEmbeddedContent pageParts_[kRVPagePartLast + 1];
    std::optional<int> knownItemCount_;
};

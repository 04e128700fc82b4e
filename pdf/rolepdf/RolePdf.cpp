// The library's eight entry points over the one document a process writes at a time.

#include "rolepdf.h"

#include "PdfDocument.h"

#include <QGuiApplication>
#include <QString>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

// Texts handed in are read up to this many bytes; longer ones are refused.
constexpr std::size_t kMaxText = 64 * 1024;
constexpr int kMinPagePoints = 3, kMaxPagePoints = 14400; // the page sizes PDF allows

std::mutex lock;
// The open document. One never ended is left for the program's end, where only its temporary file
// is removed: by then the application its drawing belongs to is gone.
PdfDocument *openDocument = nullptr;
int lastPageCount = 0;

struct ExitCleanup {
    ~ExitCleanup()
    {
        if (openDocument)
            openDocument->dropFile();
    }
} exitCleanup;

// The bytes of a text, null counting as empty; none when it is longer than `max`.
std::optional<std::string> bytesOf(const char *text, std::size_t max)
{
    if (!text)
        return std::string();
    const std::size_t length = ::strnlen(text, max + 1);
    if (length > max)
        return std::nullopt;
    return std::string(text, length);
}

// A text as valid UTF-8: what is not UTF-8 becomes the replacement character.
std::optional<std::string> utf8Of(const char *text)
{
    const std::optional<std::string> bytes = bytesOf(text, kMaxText);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(bytes->data(), qsizetype(bytes->size())).toStdString();
}

// Runs an entry point's work under the lock; nothing thrown crosses the library's boundary.
template <class Work>
int guarded(Work work)
{
    try {
        const std::lock_guard<std::mutex> held(lock);
        return work();
    } catch (const std::bad_alloc &) {
        return -ENOMEM;
    } catch (...) {
        return -EIO;
    }
}

void dropOpenDocument()
{
    delete openDocument;
    openDocument = nullptr;
}

// 1 for success, or the negated errno value.
int result(int errorCode)
{
    return errorCode == 0 ? 1 : -errorCode;
}

} // namespace

extern "C" {

int RolePDFBeginDoc(const char *, const char *fileName, const char *title, const char *author, const char *subject,
                    const char *keywords, const char *creator, int pageWidth, int pageHeight)
{
    return guarded([&] {
        dropOpenDocument();
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return -ENODEV;
        const std::optional<std::string> file = bytesOf(fileName, PATH_MAX);
        if (!file)
            return -ENAMETOOLONG;
        if (file->empty() || pageWidth < kMinPagePoints || pageWidth > kMaxPagePoints
            || pageHeight < kMinPagePoints || pageHeight > kMaxPagePoints)
            return -EINVAL;
        DocumentInfo info;
        const std::pair<const char *, std::string *> texts[] = {
            {title, &info.title}, {author, &info.author}, {subject, &info.subject},
            {keywords, &info.keywords}, {creator, &info.creator}};
        for (const auto &[text, field] : texts) {
            std::optional<std::string> utf8 = utf8Of(text);
            if (!utf8)
                return -EINVAL;
            *field = std::move(*utf8);
        }
        auto document = std::make_unique<PdfDocument>(std::move(info), pageWidth, pageHeight);
        if (const int code = document->begin(*file))
            return -code;
        openDocument = document.release();
        lastPageCount = 0;
        return 1;
    });
}

uintptr_t RolePDFGetDC(void)
{
    const std::lock_guard<std::mutex> held(lock);
    return openDocument ? reinterpret_cast<uintptr_t>(&openDocument->painter()) : 0;
}

int RolePDFNewPage(void)
{
    return guarded([] { return openDocument ? result(openDocument->newPage()) : -EINVAL; });
}

int RolePDFAddOutline(const char *title, int parent, int page, int)
{
    return guarded([&] {
        std::optional<std::string> text = utf8Of(title);
        if (!openDocument || !title || !text)
            return -EINVAL;
        return openDocument->addOutline(std::move(*text), parent, page);
    });
}

int RolePDFEndDoc(void)
{
    return guarded([] {
        if (!openDocument)
            return -EINVAL;
        lastPageCount = openDocument->pageCount();
        const int code = openDocument->finish();
        dropOpenDocument();
        return result(code);
    });
}

int RolePDFPageCount(void)
{
    return guarded([] { return openDocument ? openDocument->pageCount() : lastPageCount; });
}

int RolePDFPageWidth(void)
{
    return guarded([] { return openDocument ? openDocument->drawingWidth() : 0; });
}

int RolePDFPageHeight(void)
{
    return guarded([] { return openDocument ? openDocument->drawingHeight() : 0; });
}

} // extern "C"

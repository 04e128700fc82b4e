// Feeds arbitrary bytes as HTML to the import that pastes HTML as formatted text, puts what it made
// into a document, then writes that in the native format and reads it back: nothing may crash, hang,
// reach outside the input or grow without bound, and our own output must always read.

#include "HtmlImport.h"
#include "RVDocument.h"
#include "RvfContent.h"
#include "RvfDocumentIO.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RVDocument doc;
    RvfContent content;
    QString error;
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!rvformats::readHtml(doc, html, content, &error))
        return 0; // refused: beyond the import's bounds
    QTextCursor cursor(doc.textDocument());
    insertContent(cursor, doc.style(), content);

    const TRVFOptions options = TRVFOptions::defaults();
    RVDocument again;
    QTextCursor end(again.textDocument());
    if (!readRvfBytes(again, end, writeRvfBytes(doc, options), options, RvfReadMode::Load, &error))
        std::abort(); // our own output must read without complaint
    return 0;
}

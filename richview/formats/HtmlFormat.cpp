/*
 * Writes a document as a web page built by writeHtml. The page is either one file with its
 * pictures inside, or the page plus one file per picture, each placed relative to the page's
 * folder.
 */
#include "HtmlFormat.h"

#include "FileIO.h"
#include "HtmlWriter.h"

#include <QDir>
#include <QFileInfo>

namespace rvformats {
namespace {

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeWholeFile(path, {bytes.constData(), std::size_t(bytes.size())}, error);
}

} // namespace

bool saveHtml(const RVDocument &doc, const QString &path, QString *error)
{
    return writeBytes(path, writeHtml(doc, path, HtmlPictures::Inline).html, error);
}

bool saveHtmlWithPictureFiles(const RVDocument &doc, const QString &path, QString *error)
{
    const HtmlPage page = writeHtml(doc, path, HtmlPictures::Files);
    const QDir folder = QFileInfo(path).absoluteDir();
    // The pictures first: a page is never left pointing at files that are not there.
    for (const HtmlPage::File &file : page.files) {
        const QString target = folder.filePath(file.path);
        // mkpath creates any missing folders for the picture. A failure stops before the page is
        // written, and the pictures already written stay in place.
        if (!folder.mkpath(QFileInfo(target).path())) {
            if (error)
                *error = QStringLiteral("Cannot create the folder \"%1\"").arg(QFileInfo(target).path());
            return false;
        }
        if (!writeBytes(target, file.bytes, error))
            return false;
    }
    return writeBytes(path, page.html, error);
}

} // namespace rvformats

/*
 * Packs a document into an ODF text package in memory and writes it in one go. saveOdt gets the
 * content parts and the picture list from odt::contentOf. It adds the uncompressed media type
 * entry first, then the manifest, content.xml, styles.xml and each picture, and finishes the
 * archive before the disk is touched, so a failed entry leaves the target file as it was. The
 * manifest and the picture entries are built from the same content.pictures list, so every picture
 * stored is also listed.
 */
#include "OdtFormat.h"

#include "FileIO.h"
#include "OdtContent.h"
#include "OdtStyles.h"
#include "RVDocument.h"
#include "ZipWriter.h"

namespace rvformats {
namespace {

constexpr char kMimeType[] = "application/vnd.oasis.opendocument.text";

QByteArray manifest(const std::vector<odt::PackagePicture> &pictures)
{
    // Capacity guess: a fixed part for the header and the three fixed entries, plus about 128
    // bytes for each picture's entry.
    XmlBytes out(512 + 128 * qsizetype(pictures.size()));
    out.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
            "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"")
        .raw(kMimeType)
        .raw("\"/><manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
             "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>");
    for (const odt::PackagePicture &p : pictures)
        out.raw("<manifest:file-entry manifest:full-path=\"").raw(p.path).raw("\" manifest:media-type=\"").raw(p.mediaType).raw("\"/>");
    out.raw("</manifest:manifest>");
    return out.take();
}

} // namespace

bool saveOdt(const RVDocument &doc, const QString &path, QString *error)
{
    const odt::Content content = odt::contentOf(doc);
    using Method = ZipWriter::Method;
    ZipWriter zip;
    QString why;
    // The media type first and stored, where programs that tell files by their first bytes look.
    bool ok = zip.add("mimetype", {QByteArrayView(kMimeType)}, Method::Store, &why)
              && zip.add("META-INF/manifest.xml", {manifest(content.pictures)}, Method::Deflate, &why)
              && zip.add("content.xml", {content.head, content.body, content.tail}, Method::Deflate, &why)
              && zip.add("styles.xml", {odt::stylesXml(doc)}, Method::Deflate, &why);
    // Pictures are compressed files already, mostly.
    for (std::size_t i = 0; ok && i < content.pictures.size(); ++i)
        ok = zip.add(content.pictures[i].path, {content.pictures[i].bytes}, Method::Store, &why);
    QByteArray archive;
    // The && chain and the loop's ok test stop at the first failed add, whose reason is left in
    // why; finish runs only when every add succeeded.
    if (!ok || !zip.finish(archive, &why)) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\": %2").arg(path, why);
        return false;
    }
    return writeWholeFile(path, {archive.constData(), std::size_t(archive.size())}, error);
}

} // namespace rvformats

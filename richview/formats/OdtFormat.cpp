#include "OdtFormat.h"

#include "FileIO.h"
#include "RVDocument.h"

#include <QBuffer>
#include <QTextDocumentWriter>

namespace rvformats {

bool saveOdt(const RVDocument &doc, const QString &path, QString *error)
{
    // Into memory first: the file is then written as every other format is, whole or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "ODF");
    if (!writer.write(doc.textDocument())) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\": the document could not be put into ODF").arg(path);
        return false;
    }
    return writeWholeFile(path, {bytes.constData(), std::size_t(bytes.size())}, error);
}

} // namespace rvformats

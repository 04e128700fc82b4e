#pragma once
// The document file formats and the one table that says who reads and writes each. A format whose
// reader or writer is not in the table fails with a message saying so.

#include "RVFOptions.h"

#include <QString>

class RVDocument;
class RVProgress;

namespace rvformats {

// The formats from Odt on are written only (exports). A web page keeps its pictures inside it, or
// (HtmlPictureFiles) as files in a folder beside it.
enum class DocFormat { Rtf, Xml, Rvf, Text, UnicodeText, Odt, Markdown, Html, HtmlPictureFiles };

// The part of a file name from the last "." after the last "/", dot included; empty without one.
QString extensionOf(const QString &name);

// The format a file name calls for: ".xml", ".rvf" and ".rtf" by name (case-sensitive), anything
// else text; a ".txt" file is read as UTF-16 when `testUtf16` is set and the file looks like UTF-16.
DocFormat formatByExtension(const QString &name, bool testUtf16);

// The format a file is written in by its name: as formatByExtension (without the UTF-16 test),
// and besides ".odt", ".md", ".html" and ".htm", formats that are written only (a web page with
// its pictures inside it).
DocFormat writeFormatByExtension(const QString &name);

QString formatName(DocFormat format);

// Reads a file into the document (appending to what it holds; callers empty it first). Text
// formats use the given current text and paragraph styles; the native format and XML the options.
// Text and RTF are read by slices, telling `progress` (see loadText, loadRtf).
bool loadDocument(RVDocument &doc, const QString &path, DocFormat format, int textStyle, int paraStyle,
                  QString *error, const TRVFOptions &options = TRVFOptions::defaults(),
                  RVProgress *progress = nullptr);
// Text and RTF are written by slices, telling `progress`; when it asks to stop, nothing is written
// and the result is false.
bool saveDocument(const RVDocument &doc, const QString &path, DocFormat format, QString *error,
                  const TRVFOptions &options = TRVFOptions::defaults(), RVProgress *progress = nullptr);

} // namespace rvformats

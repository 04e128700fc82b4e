#pragma once
// What a file holds, told by its first bytes. A name or a filter can be wrong — a text file chosen
// under "RTF Files", a native file renamed — and reading such a file in the format it does not
// have shows an empty document that a save would then write over the file.

#include "DocumentFormats.h"

#include <QByteArrayView>
#include <QString>

namespace rvformats {

// How many bytes of a file the tests below need.
constexpr qsizetype kFormatHeadSize = 4096;

bool looksLikeRtf(QByteArrayView head);
bool looksLikeRvf(QByteArrayView head);
// An XML document whose root element is "rvxml" (a declaration, comments and processing
// instructions may come before it).
bool looksLikeRvxml(QByteArrayView head);

// The format of a file by its content: RTF, the native format, the XML form, else text (UTF-16
// when the text test says so).
DocFormat formatOfContent(const QString &path);

// The format to read a file in when `requested` was asked for: a rich format the file's content
// does not have gives way to the format the content shows. Text formats are kept (a text load
// never loses a byte), and so is any format for a file that is missing or empty.
DocFormat formatToRead(const QString &path, DocFormat requested);

} // namespace rvformats

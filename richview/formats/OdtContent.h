#pragma once
// A document as the content of an ODF text package: content.xml (the text with its automatic
// styles) and the pictures it shows, each under Pictures/ with its own bytes.

#include <QByteArray>
#include <vector>

class RVDocument;

namespace rvformats::odt {

struct PackagePicture {
    QByteArray path;      // "Pictures/3.png"
    QByteArray mediaType; // "image/png"
    QByteArray bytes;
};

struct Content {
    // content.xml is head + body + tail: the body is written first (it decides which automatic
    // styles are needed), and never copied to be put behind them.
    QByteArray head, body, tail;
    std::vector<PackagePicture> pictures;
};

Content contentOf(const RVDocument &doc);

} // namespace rvformats::odt

#pragma once
// Horizontal lines as document items: a rule of a colour and a thickness drawn across the width its
// paragraph leaves for text. One object item, like a picture or a control.

#include "RVStyle.h"

#include <QTextFormat>
#include <optional>

class QTextCursor;

namespace rvobject {
constexpr int HorizontalLine = QTextFormat::UserObject + 2;
constexpr int LineColor = QTextFormat::UserProperty + 24; // RVColor
constexpr int LineWidth = QTextFormat::UserProperty + 25; // thickness, pixels
} // namespace rvobject

struct RVHorizontalLine {
    // Thicker than this RTF has no border for; files hold thicker lines to it.
    static constexpr int kMinWidth = 1, kMaxWidth = 10;
    RVColor color = 0x808080;
    int width = 2; // thickness, pixels
    bool operator==(const RVHorizontalLine &) const = default;
};

// Room above and below the line within its item, in pixels.
constexpr int kHorizontalLineMargin = 4;

QTextCharFormat horizontalLineFormat(const RVHorizontalLine &line);
std::optional<RVHorizontalLine> horizontalLineOf(const QTextFormat &format);
void insertHorizontalLine(QTextCursor &cursor, const RVHorizontalLine &line);

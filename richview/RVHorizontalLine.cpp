/*
 * Converts a horizontal line to and from the character format of its object item. The thickness is
 * clamped to RVHorizontalLine's range both when it is written and when it is read.
 */
#include "RVHorizontalLine.h"

#include <QTextCursor>
#include <algorithm>

QTextCharFormat horizontalLineFormat(const RVHorizontalLine &line)
{
    QTextCharFormat f;
    f.setObjectType(rvobject::HorizontalLine);
    f.setProperty(rvobject::LineColor, line.color);
    f.setProperty(rvobject::LineWidth, std::clamp(line.width, RVHorizontalLine::kMinWidth, RVHorizontalLine::kMaxWidth));
    // Centred on the text of its line rather than standing on the baseline.
    f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    return f;
}

std::optional<RVHorizontalLine> horizontalLineOf(const QTextFormat &format)
{
    if (format.objectType() != rvobject::HorizontalLine)
        return std::nullopt;
    RVHorizontalLine line;
    if (format.hasProperty(rvobject::LineColor))
        line.color = RVColor(format.property(rvobject::LineColor).toUInt());
    if (format.hasProperty(rvobject::LineWidth))
        line.width = std::clamp(format.intProperty(rvobject::LineWidth), RVHorizontalLine::kMinWidth,
                                RVHorizontalLine::kMaxWidth);
    return line;
}

void insertHorizontalLine(QTextCursor &cursor, const RVHorizontalLine &line)
{
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), horizontalLineFormat(line));
}

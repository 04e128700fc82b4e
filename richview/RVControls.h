#pragma once
// Form controls as document items: the registry of the control classes documents may hold, and
// the reading and writing of a control item's class, caption and size.

#include "RVDocument.h"

#include <QSize>
#include <QString>
#include <optional>

class QTextCursor;

namespace rvobject {
constexpr int ControlWidth = QTextFormat::UserProperty + 22;  // pixels
constexpr int ControlHeight = QTextFormat::UserProperty + 23; // pixels
// The user may drag the control's size with the mouse. Set on controls the user inserts; files do
// not keep it.
constexpr int ControlResizable = QTextFormat::UserProperty + 26;
} // namespace rvobject

struct RVControl {
    QString className; // one of the registered classes
    QString caption;   // a memo's lines joined by CR LF
    QSize size;        // empty: the control's natural size
    bool operator==(const RVControl &) const = default;
};

// The widget a control class is drawn as.
enum class RVControlLook { PushButton, LineEdit, TextArea, Label, CheckBox, RadioButton };

// The program registers its control classes once at start, before any document is read: files are
// read back only with controls of registered classes. Registering a class again changes its look.
void registerControlClass(const QString &className, RVControlLook look);
std::optional<RVControlLook> registeredControlLook(const QString &className);
bool isRegisteredControlClass(const QString &className);

// The format of a control item (an object of type rvobject::Control).
QTextCharFormat controlFormat(const RVControl &control);
std::optional<RVControl> controlOf(const QTextFormat &format);
void insertControl(QTextCursor &cursor, const RVControl &control);

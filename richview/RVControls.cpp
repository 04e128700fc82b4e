/*
 * Keeps one process-wide list of control class names and the look each is drawn as. Turns a
 * control into the character format of the object character that stands for it, and back.
 * Registration takes the lock exclusively and lookups share it, so documents read on worker
 * threads can look classes up together.
 */
#include "RVControls.h"

#include <QTextCursor>
#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace {

struct Registry {
    std::shared_mutex lock; // documents are read on worker threads too
    std::vector<std::pair<QString, RVControlLook>> classes;
};

Registry &registry()
{
    // A function-local static is built on first use, thread-safely under the language rules.
    static Registry r;
    return r;
}

} // namespace

void registerControlClass(const QString &className, RVControlLook look)
{
    Registry &r = registry();
    const std::unique_lock hold(r.lock);
    // A name appears at most once; registering it again replaces its look in place.
    const auto it = std::find_if(r.classes.begin(), r.classes.end(), [&](const auto &c) { return c.first == className; });
    if (it != r.classes.end())
        it->second = look;
    else
        r.classes.emplace_back(className, look);
}

std::optional<RVControlLook> registeredControlLook(const QString &className)
{
    Registry &r = registry();
    const std::shared_lock hold(r.lock);
    for (const auto &[name, look] : r.classes)
        if (name == className)
            return look;
    return std::nullopt;
}

bool isRegisteredControlClass(const QString &className)
{
    return registeredControlLook(className).has_value();
}

QTextCharFormat controlFormat(const RVControl &control)
{
    QTextCharFormat f;
    f.setObjectType(rvobject::Control);
    f.setProperty(rvobject::ControlClass, control.className);
    f.setProperty(rvobject::ControlCaption, control.caption);
    // An empty size writes no width or height, and controlOf then reads the size back as empty,
    // the natural size.
    if (!control.size.isEmpty()) {
        f.setProperty(rvobject::ControlWidth, control.size.width());
        f.setProperty(rvobject::ControlHeight, control.size.height());
    }
    return f;
}

std::optional<RVControl> controlOf(const QTextFormat &format)
{
    if (format.objectType() != rvobject::Control)
        return std::nullopt;
    RVControl control{format.stringProperty(rvobject::ControlClass), format.stringProperty(rvobject::ControlCaption), {}};
    if (format.hasProperty(rvobject::ControlWidth))
        control.size = QSize(format.intProperty(rvobject::ControlWidth), format.intProperty(rvobject::ControlHeight));
    return control;
}

void insertControl(QTextCursor &cursor, const RVControl &control)
{
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), controlFormat(control));
}

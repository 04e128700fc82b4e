#pragma once
// The fields of a formatting dialog bound to the style attributes they show. A field opens showing
// the attribute when the selection shares it and nothing otherwise; it counts as set once the user
// edits it. The dialog then applies only the fields the user set, so what the selection does not
// share stays as each part of it has it, and so does a value beyond the range a field offers.

#include "RVAttributes.h"
#include "RVColorButton.h"
#include "RVOptionalSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <functional>
#include <vector>

template <class Style> class RVFieldSet
{
public:
    using Attributes = RVAttributes<Style>;

    // `shown`: the attributes the selection shares; `first`: the style of its first part, which
    // previews show where the selection has no common value.
    RVFieldSet(const Attributes &shown, const Style &first)
        : shown_(shown)
        , first_(first)
    {
    }
    // The selection's attributes as the formatting queries give them: their values are those of
    // the first part.
    explicit RVFieldSet(const Attributes &shown)
        : RVFieldSet(shown, shown.values())
    {
    }

    // Runs after every edit of a field (previews follow the fields).
    std::function<void()> onEdit;

    const Attributes &shown() const { return shown_; }

    // A field of its own kind: `load` shows the value or nothing, `store` adds the field's value
    // (when it has one) to a set of attributes. The returned function is for the field's edit signals.
    std::function<void()> add(const std::function<void(const Attributes &)> &load,
                              const std::function<void(Attributes &)> &store)
    {
        load(shown_);
        fields_.push_back({store, false});
        return [this, i = fields_.size() - 1] {
            fields_[i].edited = true;
            if (onEdit)
                onEdit();
        };
    }

    void spin(RVOptionalSpinBox *box, int Style::*member)
    {
        const auto edited = add(
            [=](const Attributes &a) {
                if (a.has(member))
                    box->setValue(a.values().*member);
                else
                    box->setUndecided();
            },
            [=](Attributes &a) {
                if (box->isDecided())
                    a.set(member, box->value());
            });
        QObject::connect(box, &QSpinBox::valueChanged, box, edited);
    }

    // An on/off attribute: the box shows a third state while the selection is mixed; the first click
    // decides it.
    void check(QCheckBox *box, bool Style::*member)
    {
        const auto edited = add(
            [=](const Attributes &a) {
                box->setTristate(!a.has(member));
                box->setCheckState(!a.has(member)          ? Qt::PartiallyChecked
                                   : a.values().*member ? Qt::Checked
                                                        : Qt::Unchecked);
            },
            [=](Attributes &a) {
                if (box->checkState() != Qt::PartiallyChecked)
                    a.set(member, box->isChecked());
            });
        QObject::connect(box, &QCheckBox::stateChanged, box, [box, edited](int state) {
            if (state != Qt::PartiallyChecked)
                box->setTristate(false);
            edited();
        });
    }

    // A choice among values of an enumeration (or numbers), each item carrying its value as data.
    template <class T> void combo(QComboBox *box, T Style::*member)
    {
        const auto edited = add(
            [=](const Attributes &a) {
                box->setCurrentIndex(a.has(member) ? box->findData(int(a.values().*member)) : -1);
            },
            [=](Attributes &a) {
                if (box->currentIndex() >= 0)
                    a.set(member, T(box->currentData().toInt()));
            });
        QObject::connect(box, &QComboBox::currentIndexChanged, box, edited);
    }

    void color(RVColorButton *button, RVColor Style::*member)
    {
        const auto edited = add(
            [=](const Attributes &a) {
                if (a.has(member))
                    button->setColor(a.values().*member);
                else
                    button->setUndecided();
            },
            [=](Attributes &a) {
                if (button->isDecided())
                    a.set(member, button->color());
            });
        QObject::connect(button, &RVColorButton::colorChanged, button, edited);
    }

    // What the user set.
    Attributes edited() const { return read(true); }
    // Every attribute a field shows.
    Attributes showing() const { return read(false); }
    // The first part of the selection as the fields would make it (for previews).
    Style preview() const { return showing().appliedTo(first_); }

private:
    struct Field {
        std::function<void(Attributes &)> store;
        bool edited;
    };

    Attributes read(bool editedOnly) const
    {
        Attributes a;
        for (const Field &f : fields_)
            if (f.edited || !editedOnly)
                f.store(a);
        return a;
    }

    Attributes shown_;
    Style first_;
    std::vector<Field> fields_;
};

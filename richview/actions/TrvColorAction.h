#pragma once
// The colour commands (text colour, text background, paragraph background, document background):
// running one shows the colour picker below the tool button that started it (or at the mouse) and
// applies the colour chosen. Around the picker the action says that it shows and hides it, so the
// program can keep the button pressed meanwhile.

#include "RVStyle.h"
#include "TrvAction.h"

class TrvColorAction : public TrvAction
{
    Q_OBJECT
public:
    TrvColorAction(const char *roleClass, const char *icon, const char *noColorCaption, RVActionContext &context,
                   QObject *parent);

    void execute() override;
    // Disabled in a read-only document.
    void update() override;

signals:
    // `startedBy` is the tool button that started the command; null for a menu entry or a key.
    void showColorPicker(QWidget *startedBy);
    void hideColorPicker(QWidget *startedBy);

protected:
    virtual RVColor currentColor() const = 0;
    virtual void apply(RVColor color) = 0;

private:
    QWidget *startingButton() const;

    QString noColorCaption_;
};

// The document's background colour, one undo step.
class TrvActionColor : public TrvColorAction
{
    Q_OBJECT
public:
    TrvActionColor(RVActionContext &context, QObject *parent);

protected:
    RVColor currentColor() const override;
    void apply(RVColor color) override;
};

// The colour of the selected text (or the word at the caret, or what is typed next).
class TrvActionFontColor : public TrvColorAction
{
    Q_OBJECT
public:
    TrvActionFontColor(RVActionContext &context, QObject *parent);

protected:
    RVColor currentColor() const override;
    void apply(RVColor color) override;
};

// The background colour of the selected text.
class TrvActionFontBackColor : public TrvColorAction
{
    Q_OBJECT
public:
    TrvActionFontBackColor(RVActionContext &context, QObject *parent);

protected:
    RVColor currentColor() const override;
    void apply(RVColor color) override;
};

// The background colour of the paragraphs the selection touches.
class TrvActionParaColor : public TrvColorAction
{
    Q_OBJECT
public:
    TrvActionParaColor(RVActionContext &context, QObject *parent);

protected:
    RVColor currentColor() const override;
    void apply(RVColor color) override;
};

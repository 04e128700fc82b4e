#pragma once
// The font command: the font dialog for the selected text, or, with its dialog switched off, a given
// set of attributes applied at once (the font-name and size selectors work this way).

#include "RVAttributes.h"
#include "TrvAction.h"

class TrvActionFontEx : public TrvAction
{
    Q_OBJECT
public:
    TrvActionFontEx(RVActionContext &context, QObject *parent);

    // On (the default): execute() shows the dialog. Off: it applies validProperties() instead.
    bool userInterface() const { return userInterface_; }
    void setUserInterface(bool on) { userInterface_ = on; }
    // The attributes, with their values, that execute() applies without the dialog: the font name
    // alone, say. A value out of range (an empty name, a size outside 1 to 1638 points) makes it
    // change nothing; rvlimits::withinLimits tells beforehand.
    const RVTextAttributes &validProperties() const { return validProperties_; }
    void setValidProperties(const RVTextAttributes &properties) { validProperties_ = properties; }

    void execute() override;
    void update() override;

private:
    QString previewSample() const;

    bool userInterface_ = true;
    RVTextAttributes validProperties_;
};

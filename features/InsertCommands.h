#pragma once
// The insert commands: the date and the time by a picture the user confirms, both in the regional
// formats, the name or path of a file chosen in the file dialog, the name or path of the current
// document, and one field of the "Templates" dialog. Each puts one text at the caret in place of the
// selection, as one undo step; none keeps anything between uses but the file dialog's last file.

#include "DateTimePicture.h"
#include "FeatureCommand.h"
#include "RegionalDateTime.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

class InsertCommands
{
public:
    using Clock = std::function<QDateTime()>;

    // `currentFileName` gives the current document's path (empty while it has none); `clock` the
    // current local time.
    InsertCommands(FeatureContext context, std::function<QString()> currentFileName, Clock clock = &QDateTime::currentDateTime,
                   RegionalFormats regional = RegionalFormats::system());

    // The pictures the prompts offer, every time.
    static constexpr const char *kDatePicture = "dd.MM.yyyy";
    static constexpr const char *kTimePicture = "hh:mm:ss";

    void actDateExecute();
    void actTimeExecute();
    void actDateTimeExecute();
    void actFnameExecute();
    void actFFnameExecute();
    void actCFnameExecute();
    void actFCFnameExecute();
    void actUserExecute();

    std::vector<FeatureCommand> commands();

private:
    void insertByPicture(const char *initialPicture, PictureKind kind);
    // The full path of a file chosen in the file dialog `od`, which offers the last one again.
    std::optional<QString> runOd();
    void insert(const QString &text);

    FeatureContext context_;
    std::function<QString()> currentFileName_;
    Clock clock_;
    RegionalFormats regional_;
    QString odFileName_;
};

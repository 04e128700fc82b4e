#pragma once
// The Find and Replace dialogs. Find asks for a search and closes; Replace stays open while its
// buttons find, replace or replace everything, and the command that shows it does the work.

#include "RVSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// What both dialogs ask: the text to find and the options.
class RVSearchFields : public QWidget
{
    Q_OBJECT
public:
    explicit RVSearchFields(QWidget *parent);
    void setQuery(const RVSearchQuery &query);
    RVSearchQuery query() const;
    QLineEdit *findEdit() const { return find_; }
    // Another text field below the one of the text to find.
    void addTextRow(const QString &label, QLineEdit *edit);

private:
    class QFormLayout *form_;
    QLineEdit *find_;
    QCheckBox *matchCase_, *wholeWords_;
    QRadioButton *up_, *down_;
};

class RVFindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RVFindDialog(QWidget *parent);
    void setQuery(const RVSearchQuery &query) { fields_->setQuery(query); }
    RVSearchQuery query() const { return fields_->query(); }

private:
    RVSearchFields *fields_;
};

class RVReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RVReplaceDialog(QWidget *parent);
    void setQuery(const RVSearchQuery &query) { fields_->setQuery(query); }
    RVSearchQuery query() const { return fields_->query(); }
    void setReplacement(const QString &text);
    QString replacement() const;

    // The buttons, as a click on them does.
    void findNext() { emit findNextRequested(); }
    void replace() { emit replaceRequested(); }
    void replaceAll() { emit replaceAllRequested(); }

signals:
    void findNextRequested();
    void replaceRequested();
    void replaceAllRequested();

private:
    RVSearchFields *fields_;
    QLineEdit *replacement_;
};

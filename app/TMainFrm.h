#pragma once
// The main window: the editor, its status bar and tray icon, and the commands around the document.

#include "ActionList.h"
#include "AppPaths.h"
#include "FontSizes.h"
#include "Interaction.h"
#include "RVConnections.h"
#include "RVItemCount.h"
#include "StatusProgress.h"

#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <array>
#include <memory>
#include <vector>

#include "DocumentFormats.h"
#include "HunspellChecker.h"
#include "RVAttributes.h"
#include "RVDocument.h"
#include "RVStyle.h"
#include "SpellWords.h"

class QComboBox;
class QFontComboBox;
class QMenu;
class QToolBar;
class QSystemTrayIcon;
class FeatureCommands;
class PluginHost;
class RVActionSet;
class RecoveryWriter;
class TRichViewEdit;
class TextCommandWiring;

// A View command that shows or hides one tool bar.
struct ToolBarToggle {
    const char *action, *caption, *bar;
};

// A tool bar's own toggle is on (the cool bar's decides besides).
inline constexpr char kWantedProperty[] = "shownByToggle";

class TMainFrm : public QMainWindow
{
    Q_OBJECT
public:
    // `arguments` are the program's arguments without the program name; the first names a document
    // to open. `interaction` answers every prompt and dialog.
    TMainFrm(const AppPaths &paths, Interaction &interaction, const QStringList &arguments,
             QWidget *parent = nullptr);
    ~TMainFrm() override;

    TRichViewEdit *editor() const { return ed; }
    ActionList &actionList() const { return *actions_; }
    QAction *action(const QString &name) const { return actions_->action(name); }
    QString fileName() const { return FileName; }
    QString statusPanelText(int panel) const;
    // The notice the status bar shows after its panels, empty when there is none.
    QString statusNotice() const;
    QSystemTrayIcon *trayIcon() const { return tray_; }
    const AppPaths &paths() const { return paths_; }
    QTimer &autoSaveTimer() { return ASTimer; }
    RecoveryWriter &recovery() const { return *recovery_; }

    // Appends a record for `error` to the error log; the program goes on.
    void appevException(std::exception_ptr error);

    // How a document file was read: in which format (the content can overrule the name or the
    // filter), and whether all of it could be read.
    struct LoadReport {
        QString name;
        rvformats::DocFormat asked, used;
        bool complete = true;
        QString error;
        bool cancelled = false; // the user stopped it: the document is empty and unnamed
    };

    // The document commands and window behaviours, callable as the commands' handlers are.
    LoadReport LoadByExtension(const QString &name, bool testUtf16);
    void UpdateDocumentStatus();
    void UpdateCaretStatus();
    void MinimizeToTray();
    void RestoreFromTray();

    // Settings, shortcuts and window placement: read once at start, written once at close.
    void LoadSettings();
    void SaveSettings();
    void LoadHotKeys();
    void LoadPlacement();
    void SavePlacement();

    // The recent-files list and its History submenu.
    void AddToHistory(const QString &name);
    void RefreshHistoryMenu();
    QMenu *historyMenu() const { return miHistory; }

    // What the ruler is to look like; the ruler itself is not there yet (see applyRulerSettings).
    struct RulerSettings {
        bool visible = true;
        RVColor color = 0x00C0C0C0;                // silver
        RVColor marginColor = rvsys::AppWorkspace;
    };
    const RulerSettings &rulerSettings() const { return ruler_; }

    // The function that ends the program for Exit (tests replace it).
    std::function<void()> quitApplication;
    // The beep of a choice in the tool bars that cannot be applied (tests replace it).
    std::function<void()> beep;

    // The style selectors and their handlers (the combo tool bar): they follow the caret, and a
    // choice in them is applied to the selection.
    void FillStyleCombo(const std::vector<RVTextStyle> &styles, QComboBox *combo);
    void FillStyleCombo(const std::vector<RVParaStyle> &styles, QComboBox *combo);
    void edCurTextStyleChanged();
    void edCurParaStyleChanged();
    void cbFontClick();
    void cbSizeClick();
    void cbTextClick();
    void cbParaClick();

    // The editor's hyperlink hooks: how a link read from a file or dropped is kept, how it is written.
    void edReadHyperlink(const QString &Target, const QString &Extras, RVLinkFormat DocFormat, int &StyleNo,
                         QString &ItemTag);
    void edWriteHyperlink(int ItemNo, const QTextCharFormat &Item, RVSaveFormat SaveFormat, QString &Target,
                          QString &Extras);

    // The word check of live spelling; runs on the spelling thread.
    void edSpellingCheck(const QString &AWord, int StyleNo, bool &Misspelled);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct FileDialogState {
        int filterIndex = 1;
        QString lastFileName;
    };

    void createActions();
    // The checkpoint and insert commands of the document features.
    void createFeatureActions();
    void createMenus();
    void createStatusBar();
    void createToolBars();
    void createTrayIcon();
    void FormCreate(const QStringList &arguments);
    void loadCommandLineDocument(const QString &name);
    // Offers the copies of unsaved documents that windows which ended without closing left behind.
    void offerRecoveryCopies();

    // Document commands.
    void actNewExecute();
    void actOpenExecute();
    void actSaveExecute();
    void actSaveUpdate();
    void actSaveAsExecute();
    void actReadOnlyExecute();
    void ASTimerTimer();
    void actExportToPDFExecute();
    // Edit commands.
    void actExitExecute();
    void actClearUndoExecute();
    void actSelectCurWordExecute();
    void actSelectCurLineExecute();
    void actDelExecute();
    void actDelUpdate();
    void actDelAllExecute();
    void actDelAllUpdate();
    void actUpdatePlugExecute();
    // Settings, view and history commands.
    void actSaveSetExecute();
    void actStatusExecute();
    void actRulerExecute();
    void actCoolBarExecute();
    void actClearHistoryExecute();
    void OpenHistoryItem(const QString &name);
    // AddToHistory for the document commands: a list that cannot be written is logged and the
    // command goes on, so an unwritable program folder does not stop every Open.
    void recordInHistory(const QString &name);
    void createSettingsActions();
    // Shows the ruler or not, in its colours, once the window has one.
    void applyRulerSettings();
    void setCoolBarVisible(bool visible);
    void toggleToolBar(const ToolBarToggle &toggle);
    void setViewCheck(const char *actionName, bool checked);

    // Asks whether a modified document should be saved first; false when the user cancels or the
    // save did not happen.
    bool confirmDiscard();
    // Reads the file in place of the document there; a large text or RTF file with a progress bar.
    LoadReport loadDocument(const QString &name, rvformats::DocFormat format);
    // Tells the user what a load could not do, once the window shows the document.
    void reportLoad(const LoadReport &report);
    // Before Save writes over a file that was read only in part: false when the user chose
    // otherwise (Save As or Cancel).
    bool confirmOverwriteIncomplete();
    // Writes the document; on failure tells the user, keeps the modified flag and throws. False when
    // the user cancelled the writing of a large document: the file is untouched.
    bool writeDocument(const QString &name, rvformats::DocFormat format);
    QString dialogFolder(const FileDialogState &state) const;
    void setCaptionFromFileName();
    void showNotice(const QString &text);
    // A progress bar with Cancel in the status bar for long work on the document; the window answers
    // meanwhile, with the editor and the commands held.
    std::unique_ptr<StatusProgress> longWork(const QString &what);
    void createStyleSelectors(QToolBar &bar);
    // The font command run without its dialog for these attributes; false, with nothing changed,
    // for a value out of range.
    bool applyFontAttributes(const RVTextAttributes &attributes);
    // Fills the style selectors from the style sheet and brings all four in line with the caret.
    void refreshStyleSelectors();
    // The colour commands' tool buttons stay pressed while their picker is open.
    void attachColorPickers();
    void createSpelling();
    // The dictionaries a setting names, comma-separated; none turns live spelling off.
    void applySpellLanguages(const QString &setting);
    void replaceMisspelled(const rvspell::WordSpan &word, const QString &misspelled, const QString &replacement);
    void addToDictionary(const QString &word);
    // The spelling part of the editor's context menu over a misspelled word: suggestions, then
    // Add to Dictionary.
    void addSpellingEntries(QMenu &menu);
    void snapToWorkArea();

    AppPaths paths_;
    Interaction &interaction_;
    std::unique_ptr<ActionList> actions_;
    TextCommandWiring *textCommands_ = nullptr;
    std::unique_ptr<FeatureCommands> features_;
    RVActionSet *editActions_ = nullptr;
    QMenu *miPlugins = nullptr;
    QMenu *miPluginsAbout = nullptr;
    QMenu *miHistory = nullptr;
    std::vector<QToolBar *> coolBar_;
    bool coolBarShown_ = true;
    RulerSettings ruler_;
    PluginHost *plugins_ = nullptr;
    RecoveryWriter *recovery_ = nullptr;
    TRichViewEdit *ed = nullptr;
    QFontComboBox *cbFont = nullptr;
    QComboBox *cbSize = nullptr;
    QComboBox *cbText = nullptr;
    QComboBox *cbPara = nullptr;
    // Set while the selectors are brought in line with the caret: their handlers apply nothing then.
    bool FUpdatingStyles = false;
    FontSizes fontSizes_;
    std::unique_ptr<rvspell::HunspellChecker> SCheck;
    std::array<QLabel *, 5> panels_{};
    QLabel *notice_ = nullptr;
    QTimer noticeTimer_;
    QSystemTrayIcon *tray_ = nullptr;
    QMenu *trayMenu_ = nullptr;
    QTimer ASTimer;
    QString FileName;
    // The file whose load was incomplete, while the document still stands for it.
    QString incompleteFile_;
    // The item count of a large document, counted by slices between events for the status bar.
    std::unique_ptr<RVItemCount> itemCount_;
    void countItems();
    // Follows the changes of the editor's document, from the start and whenever it is replaced.
    void watchDocument();
    RVConnections documentWatch_;
    FileDialogState openDlg_, saveDlg_;
    QString savePdfDlg_; // the last PDF file chosen
    bool saveDialogOpen_ = false;
    bool snapping_ = false;
};

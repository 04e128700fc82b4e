/*
 * Builds and runs the editor's main window. The constructor creates the editor, the actions,
 * menus, toolbars, status bar, tray icon, plugins and recovery writer, in that order. FormCreate
 * then loads placement, history, plugins, a command-line document, hotkeys and settings, and
 * finally offers recovery copies. Errors caught on these paths go to appevException, which appends
 * them to the error log instead of showing them. Status panels 0 to 4 show caret position, file
 * name, font, item count and size; the item count is counted in slices off a zero-time timer and
 * started over when the document changes. Closing stops running long work, checks for unsaved
 * changes and saves settings before the recovery copy is discarded.
 */
#include "TMainFrm.h"

#include "AppIcon.h"
#include "AppTitle.h"
#include "CommandMap.h"
#include "RVActionSet.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "FeatureCommands.h"
#include "InsertControl.h"
#include "PluginHost.h"
#include "RecoveryWriter.h"
#include "TRichViewEdit.h"
#include "TextCommandWiring.h"
#include "TrvActionInsertTable.h"
#include "WindowSnap.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QFontComboBox>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {

// Set by the first snap to a work-area edge, for the rest of the run.
bool windowSnapped = false;

// Each status panel's fixed width in pixels; panel 0 is resized with the window in resizeEvent.
constexpr int kPanelWidth = 100;
// A notice stays in the status bar for 15 seconds, then clears.
constexpr int kNoticeTimeoutMs = 15000;

} // namespace

TMainFrm::TMainFrm(const AppPaths &paths, Interaction &interaction, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
    , paths_(paths)
    , interaction_(interaction)
    , actions_(std::make_unique<ActionList>(this, [this](std::exception_ptr e) { appevException(e); }))
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(AppTitle);
    setWindowIcon(appIcon());
    setGeometry(192, 114, 700, 480);
    quitApplication = [] { QCoreApplication::exit(0); };
    beep = [] { QApplication::beep(); };

    ed = new TRichViewEdit(this);
    ed->setObjectName(QStringLiteral("ed"));
    setCentralWidget(ed);
    // Mouse releases on the viewport reach eventFilter, which refreshes the caret status.
    ed->viewport()->installEventFilter(this);
    // Read warnings are logged as load errors, not shown.
    ed->rvDocument().OnReadWarning = [this](const QString &warning) {
        appevException(std::make_exception_ptr(ELoadError(warning.toStdString())));
    };
    ed->rvDocument().OnSaveComponentToFile = edSaveComponentToFile;

    // Actions come before menus and toolbars, which are built from them. Plugins come after the
    // menus, because they fill miPlugins and miPluginsAbout set by createMenus.
    createActions();
    createMenus();
    createToolBars();
    createStatusBar();
    createTrayIcon();
    plugins_ = new PluginHost(
        this, ed, paths_.pluginFolder(), miPlugins, miPluginsAbout,
        [this](PluginHost::Icon icon, const QString &title, const QString &text) {
            // Plugin error and warning icons map to the same message icons; any other icon maps to
            // Information.
            interaction_.message(this,
                                 icon == PluginHost::Icon::Error     ? MessageIcon::Error
                                 : icon == PluginHost::Icon::Warning ? MessageIcon::Warning
                                                                     : MessageIcon::Information,
                                 title, text);
        },
        this);

    // The writer reads FileName each time it takes a copy, so a name given by Save As is picked
    // up.
    recovery_ = new RecoveryWriter(
        *ed, RecoveryFolder(paths_.recoveryFolder()), [this] { return FileName; },
        [this](std::exception_ptr e) { appevException(e); }, this);

    // Three minutes between ticks; the timer only gets its interval here and is not started.
    ASTimer.setInterval(180000);
    connect(&ASTimer, &QTimer::timeout, this, &TMainFrm::ASTimerTimer);

    // A selection change schedules an update of the actions instead of running one at once.
    connect(ed, &QTextEdit::selectionChanged, actions_.get(), &ActionList::scheduleUpdate);
    connect(ed, &TRichViewEdit::curTextStyleChanged, this, &TMainFrm::edCurTextStyleChanged);
    connect(ed, &TRichViewEdit::curParaStyleChanged, this, &TMainFrm::edCurParaStyleChanged);
    ed->rvDocument().OnReadHyperlink = [this](const QString &target, const QString &extras, RVLinkFormat format,
                                              int &styleNo, QString &tag) {
        edReadHyperlink(target, extras, format, styleNo, tag);
    };
    ed->rvDocument().OnWriteHyperlink = [this](int itemNo, const QTextCharFormat &item, RVSaveFormat format,
                                               QString &target, QString &extras) {
        edWriteHyperlink(itemNo, item, format, target, extras);
    };
    createSpelling();
    // Follows the current document now, and each replacement again through the connection below.
    watchDocument();
    connect(ed, &TRichViewEdit::documentReplaced, this, &TMainFrm::watchDocument);
    // Told once the drop is over: a message box inside the drag's own event loop would hold it.
    connect(
        ed, &TRichViewEdit::insertionFailed, this,
        [this](const QString &reasons) {
            interaction_.message(this, MessageIcon::Warning, QStringLiteral("Drop"),
                                 QStringLiteral("Not everything dropped could be inserted:\n") + reasons);
        },
        Qt::QueuedConnection);

    // A change of display repaints the editor with the new screen's settings.
    auto repaint = [this] { ed->format(); };
    connect(qApp, &QGuiApplication::screenAdded, this, repaint);
    connect(qApp, &QGuiApplication::screenRemoved, this, repaint);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, repaint);

    // FormCreate catches its own errors, so the window is still built when a load or setting
    // fails.
    FormCreate(arguments);
    actions_->resolveShortcuts(*menuBar()); // after the hotkeys file has had its say
    actions_->updateAll();
}

TMainFrm::~TMainFrm()
{
    // The spelling thread asks the checker, which goes before the editor does.
    ed->setOnSpellingCheck({});
    // FormDestroy: the tray icon never outlives the window.
    if (tray_)
        tray_->hide();
}

void TMainFrm::appevException(std::exception_ptr error)
{
    // Any error passed here, from loading, settings, plugins or recovery, is appended to the log
    // at paths_.errorLog().
    appendErrorRecord(paths_.errorLog(), error);
}

void TMainFrm::createActions()
{
    ActionList &a = *actions_;
    a.add(QStringLiteral("actNew"), QStringLiteral("New"), QKeySequence(QStringLiteral("Ctrl+N")),
          [this] { actNewExecute(); });
    a.add(QStringLiteral("actOpen"), QStringLiteral("Open"), QKeySequence(QStringLiteral("Ctrl+O")),
          [this] { actOpenExecute(); });
    a.add(QStringLiteral("actSave"), QStringLiteral("Save"), QKeySequence(QStringLiteral("Ctrl+S")),
          [this] { actSaveExecute(); }, [this] { actSaveUpdate(); });
    a.add(QStringLiteral("actSaveAs"), QStringLiteral("Save As"), QKeySequence(QStringLiteral("Ctrl+Alt+S")),
          [this] { actSaveAsExecute(); });
    a.add(QStringLiteral("actExportToPDF"), QStringLiteral("Export To PDF"), QKeySequence(QStringLiteral("Shift+Ctrl+P")),
          [this] { actExportToPDFExecute(); });
    QAction *readOnly = a.add(QStringLiteral("actReadOnly"), QStringLiteral("Read Only"), QKeySequence(),
                              [this] { actReadOnlyExecute(); });
    readOnly->setCheckable(true);
    // The check mark follows the editor's flag, not Qt's automatic toggling.
    connect(readOnly, &QAction::triggered, this, [this, readOnly] { readOnly->setChecked(ed->isReadOnly()); });
    a.add(QStringLiteral("actExit"), QStringLiteral("Exit"), QKeySequence(QStringLiteral("Shift+Esc")),
          [this] { actExitExecute(); });
    a.add(QStringLiteral("actClearUndo"), QStringLiteral("Clear Undo"), QKeySequence(),
          [this] { actClearUndoExecute(); });
    a.add(QStringLiteral("actSelectCurWord"), QStringLiteral("Select Word"), QKeySequence(QStringLiteral("Ctrl+Alt+A")),
          [this] { actSelectCurWordExecute(); });
    a.add(QStringLiteral("actSelectCurLine"), QStringLiteral("Select Line"),
          QKeySequence(QStringLiteral("Shift+Ctrl+A")), [this] { actSelectCurLineExecute(); });
    a.add(QStringLiteral("actDel"), QStringLiteral("Delete"), QKeySequence(), [this] { actDelExecute(); },
          [this] { actDelUpdate(); });
    a.add(QStringLiteral("actDelAll"), QStringLiteral("Delete All"), QKeySequence(QStringLiteral("Ctrl+Del")),
          [this] { actDelAllExecute(); }, [this] { actDelAllUpdate(); });
    a.add(QStringLiteral("actUpdatePlug"), QStringLiteral("Update Plugin"), QKeySequence(),
          [this] { actUpdatePlugExecute(); })
        ->setStatusTip(QStringLiteral("Update Plugin"));
    createSettingsActions();
    // Each form control kind gets its own action, enabled only where canInsertFormControl allows.
    for (const FormControlKind &kind : formControlKinds()) {
        QAction *insert = a.add(QLatin1String(kind.command), QLatin1String(kind.word), QKeySequence(),
                                [this, &kind] { insertFormControl(*ed, interaction_, this, kind); });
        a.setUpdate(insert, [this, insert] { insert->setEnabled(canInsertFormControl(*ed)); });
    }
    editActions_ = new RVActionSet(*ed, interaction_, this);
    // Each editing action is adopted into the list along with its own execute and update.
    for (TrvAction *a : editActions_->actions())
        actions_->adopt(a, [a] { a->execute(); }, [a] { a->update(); });
    // Text commands get their progress through longWork. A cancelled one leaves a notice that the
    // document is unchanged.
    textCommands_ = new TextCommandWiring(
        *actions_, ed,
        {[this](const QString &what) { return longWork(what); },
         [this](const QString &what) {
             showNotice(QStringLiteral("%1 was cancelled: the document is as it was.").arg(what));
         }},
        this);
    createFeatureActions();
    setCommandIcons(*actions_);
}

void TMainFrm::createFeatureActions()
{
    // Feature commands read FileName through a lambda, so they see the current name when they run.
    features_ = std::make_unique<FeatureCommands>(FeatureContext{*ed, interaction_, this}, [this] { return FileName; });
    for (const FeatureCommand &c : features_->commands()) {
        QAction *action = actions_->add(c.name, c.caption, c.shortcut, c.execute);
        action->setIcon(QIcon::fromTheme(c.icon));
        // Only commands that give an enabled test get an update; the others keep the state they
        // were added with.
        if (c.enabled)
            actions_->setUpdate(action, [action, enabled = c.enabled] { action->setEnabled(enabled()); });
    }
}

void TMainFrm::createMenus()
{
    // Menus are looked up by object name; a name the map did not build gives null.
    const QHash<QString, QMenu *> menus = buildMenuBar(*menuBar(), *actions_, menuBarMap());
    miHistory = menus.value(QStringLiteral("miHistory"));
    miPlugins = menus.value(QStringLiteral("miPlugins"));
    miPluginsAbout = menus.value(QStringLiteral("miPluginsAbout"));
}

void TMainFrm::createToolBars()
{
    coolBar_ = buildToolBars(*this, *actions_, toolBarMap());
    for (QToolBar *bar : coolBar_)
        bar->setProperty(kWantedProperty, true);
    // The insert-table button opens the dialog; its arrow, a grid to pick the size from.
    auto *insertTable = qobject_cast<TrvActionInsertTable *>(editActions_->action(QStringLiteral("rvActionInsertTable1")));
    // This needs editActions_ from createActions, which is why toolbars are built after actions,
    // and it needs toolBarMap to have made InsertToolBar and ComboToolBar.
    auto *insertBar = findChild<QToolBar *>(QStringLiteral("InsertToolBar"));
    // Where the toolbar shows the action as something other than a tool button, no grid menu is
    // attached.
    if (auto *button = qobject_cast<QToolButton *>(insertBar->widgetForAction(insertTable))) {
        button->setMenu(insertTable->gridMenu());
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    createStyleSelectors(*findChild<QToolBar *>(QStringLiteral("ComboToolBar")));
}

void TMainFrm::actUpdatePlugExecute()
{
    plugins_->RefreshPlugins();
}

void TMainFrm::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("Status"));
    bar->setSizeGripEnabled(false);
    // Panels 0 to 4 are used below for caret position, file name, font, item count and font size.
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setFixedWidth(kPanelWidth);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panels_[i]);
    }
    // Notices (how a file was read) take the rest of the bar for a while.
    notice_ = new QLabel(bar);
    notice_->setObjectName(QStringLiteral("notice"));
    // Stretch 1 gives the notice all the width the fixed panels leave.
    bar->addWidget(notice_, 1);
    noticeTimer_.setSingleShot(true);
    connect(&noticeTimer_, &QTimer::timeout, notice_, &QLabel::clear);
}

void TMainFrm::showNotice(const QString &text)
{
    notice_->setText(text);
    notice_->setToolTip(text);
    // Each notice restarts the timer, so an older notice's timeout never cuts a newer one short.
    noticeTimer_.start(kNoticeTimeoutMs);
}

QString TMainFrm::statusNotice() const
{
    return notice_->text();
}

QString TMainFrm::statusPanelText(int panel) const
{
    // An index outside the panels gives an empty string.
    return panel >= 0 && std::size_t(panel) < panels_.size() ? panels_[std::size_t(panel)]->text() : QString();
}

void TMainFrm::createTrayIcon()
{
    trayMenu_ = new QMenu(this);
    trayMenu_->addAction(actions_->action(QStringLiteral("actExit")));
    tray_ = new QSystemTrayIcon(appIcon(), this);
    tray_->setToolTip(AppTitle);
    // A plain click on the tray icon restores the window. A context click activates the window and
    // pops up the tray menu, which gets only Exit here.
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            RestoreFromTray();
        } else if (reason == QSystemTrayIcon::Context) {
            activateWindow();
            trayMenu_->popup(QCursor::pos());
        }
    });
}

void TMainFrm::FormCreate(const QStringList &arguments)
{
    // Everything runs under one try, so the first failure skips the rest, the recovery offer
    // included.
    try {
        LoadPlacement();
        RefreshHistoryMenu();
        plugins_->RefreshPlugins();
        QPalette tips = QToolTip::palette();
        tips.setColor(QPalette::ToolTipBase, QColor(255, 255, 255));
        QToolTip::setPalette(tips);
        editActions_->applyLanguage();
        refreshStyleSelectors();
        attachColorPickers();

        // The document is cleared before any load, so a missing or empty argument leaves an empty
        // document.
        ed->clearDocument();
        // Only the first argument is used, and only when it is not empty.
        if (!arguments.isEmpty() && !arguments.constFirst().isEmpty())
            loadCommandLineDocument(arguments.constFirst());
        LoadHotKeys();
        LoadSettings();
        offerRecoveryCopies();
    } catch (...) {
        appevException(std::current_exception());
    }
}

void TMainFrm::loadCommandLineDocument(const QString &name)
{
    // The name goes into history before the load, so it is recorded even when the load throws.
    FileName = name;
    recordInHistory(FileName);
    const LoadReport report = LoadByExtension(FileName, true);
    UpdateDocumentStatus();
    // Marked unmodified after the load, so the freshly read document has nothing to save or
    // recover.
    ed->setModified(false);
    setCaptionFromFileName();
    ed->format();
    refreshStyleSelectors();
    // The report comes after the status, caption, layout and selectors are up to date.
    reportLoad(report);
}

void TMainFrm::watchDocument()
{
    QTextDocument *doc = ed->document();
    // A count under way counted paragraphs of the document that went.
    if (itemCount_)
        itemCount_ = std::make_unique<RVItemCount>(*doc);
    // Connections to the old document are dropped before new ones are made, so a replaced
    // document's signals no longer reach the window.
    documentWatch_.drop();
    documentWatch_ << connect(doc, &QTextDocument::modificationChanged, actions_.get(), &ActionList::scheduleUpdate)
                   << connect(doc, &QTextDocument::contentsChanged, actions_.get(), &ActionList::scheduleUpdate)
                   << connect(doc, &QTextDocument::contentsChange, this, [this] {
                          if (itemCount_) // the blocks counted so far may be gone: start over
                              itemCount_ = std::make_unique<RVItemCount>(*ed->document());
                      });
    actions_->scheduleUpdate();
}

void TMainFrm::UpdateDocumentStatus()
{
    panels_[1]->setText(FileName.isEmpty() ? QString() : QFileInfo(FileName).fileName());
    panels_[2]->setText(cbFont->currentText());
    panels_[4]->setText(cbSize->currentText());
    // Any count under way is given up first. A document that already knows its count is shown at
    // once; otherwise a fresh count starts.
    itemCount_.reset();
    if (const std::optional<int> known = ed->rvDocument().knownItemCount()) {
        panels_[3]->setText(QString::number(*known));
        return;
    }
    itemCount_ = std::make_unique<RVItemCount>(*ed->document());
    countItems();
}

void TMainFrm::countItems()
{
    // A few milliseconds a turn: a small document is counted at once, a large one between events.
    constexpr int kSlice = 15;
    if (!itemCount_)
        return;
    // countFor returns false when the slice runs out. The panel then shows an ellipsis and the
    // count resumes from the event loop.
    if (!itemCount_->countFor(kSlice)) {
        panels_[3]->setText(QStringLiteral("\u2026"));
        QTimer::singleShot(0, this, &TMainFrm::countItems);
        return;
    }
    panels_[3]->setText(QString::number(itemCount_->count()));
    // Reset when finished, so a later content change does not restart a completed count.
    itemCount_.reset();
}

void TMainFrm::UpdateCaretStatus()
{
    int line = 0, column = 0;
    // caretLineCol fills line and column through its reference arguments.
    ed->caretLineCol(line, column);
    panels_[0]->setText(QStringLiteral("Line: %1   Col: %2").arg(line).arg(column));
    // Each caret update also refreshes the document panels, which starts the item count over
    // unless the document knows it.
    UpdateDocumentStatus();
}

void TMainFrm::setCaptionFromFileName()
{
    // For "/tmp/a.rvf" the title is "a.rvf - " followed by AppTitle; with no name it is AppTitle
    // alone.
    setWindowTitle(FileName.isEmpty() ? AppTitle : QFileInfo(FileName).fileName() + QStringLiteral(" - ") + AppTitle);
}

std::unique_ptr<StatusProgress> TMainFrm::longWork(const QString &what)
{
    // The editor and the combo toolbar stay disabled while the returned object lives; destroying
    // it ends the work's display and enables them again.
    return std::make_unique<StatusProgress>(
        *statusBar(), *actions_, std::vector<QWidget *>{ed, findChild<QToolBar *>(QStringLiteral("ComboToolBar"))},
        what);
}

void TMainFrm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    ed->setFocus(); // FormShow
}

void TMainFrm::closeEvent(QCloseEvent *event)
{
    // The window stays while long work runs: the work is given up first.
    if (auto *cancel = statusBar()->findChild<QPushButton *>(StatusProgress::kCancelName)) {
        // Clicking Cancel only flags the work; this close is refused, and a later close is needed
        // once the work has stopped.
        cancel->click();
        event->ignore();
        return;
    }
    // When confirmDiscard returns false, the window stays open and its recovery copy stays in
    // place.
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    // A settings file that cannot be written keeps the window open: closing would lose the settings
    // without a word, and the error log says what went wrong. Exit still ends the program.
    try {
        SaveSettings();
        SavePlacement();
    } catch (...) {
        appevException(std::current_exception());
        event->ignore();
        return;
    }
    recovery_->discardCopy(); // saved or given up: nothing is left to recover
    event->accept();
}

void TMainFrm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only a visible window that becomes minimized goes to the tray.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && isVisible())
        MinimizeToTray();
}

void TMainFrm::MinimizeToTray()
{
    hide();
    tray_->show();
}

void TMainFrm::RestoreFromTray()
{
    tray_->hide();
    // The minimized flag is cleared before show, so the window comes back unminimized and in
    // front.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TMainFrm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Panel 0 takes a sixth of the frame width; a 700-pixel frame gives 116.
    panels_[0]->setFixedWidth(frameGeometry().width() / 6);
    snapToWorkArea();
}

void TMainFrm::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    snapToWorkArea();
}

void TMainFrm::snapToWorkArea()
{
    // snapping_ stops the move below from coming back in through moveEvent. Hidden, maximized,
    // full-screen or screenless windows are never snapped.
    if (snapping_ || !isVisible() || isMaximized() || isFullScreen() || !screen())
        return;
    const QRect frame = frameGeometry();
    const SnapRect proposed{frame.x(), frame.y(), frame.width(), frame.height()};
    const SnapRect r = ::snapToWorkArea(proposed, workAreaOf(screen()->availableGeometry()), windowSnapped);
    // A snap that leaves x and y as they were costs no move.
    if (r.x == proposed.x && r.y == proposed.y)
        return;
    snapping_ = true;
    move(r.x, r.y);
    snapping_ = false;
}

bool TMainFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Only releases on the editor's viewport update the caret status; every event still goes on to
    // the base filter.
    if (watched == ed->viewport() && event->type() == QEvent::MouseButtonRelease)
        UpdateCaretStatus(); // edClick
    return QMainWindow::eventFilter(watched, event);
}

#include "AppPaths.h"
#include "AppTitle.h"
#include "FormControls.h"
#include "Interaction.h"
#include "TMainFrm.h"
#include "TavlenApplication.h"

#include <QIcon>

int main(int argc, char **argv)
{
    TavlenApplication app(argc, argv);
    QApplication::setApplicationName(AppTitle);
    QApplication::setApplicationDisplayName(AppTitle);
    // The desktop's icon theme draws the commands; Breeze (installed with the program) fills in
    // what it lacks, and everything when there is no desktop theme.
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));

    // Documents read from now on may hold the form controls.
    registerFormControls();
    const AppPaths paths;
    QtInteraction interaction;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();

    auto *window = new TMainFrm(paths, interaction, arguments);
    app.onException = [window](std::exception_ptr e) { window->appevException(e); };
    window->show();
    const int code = QApplication::exec();
    // Exit ends the loop without the close sequence; the window goes without writing anything.
    delete window;
    return code;
}

#include "tools/help.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "settings/apply_window_settings.h"

namespace quillane::tools {

QString HelpFolder(platform::Places& places) {
    return QDir::cleanPath(places.ExecutableFolder() + QStringLiteral("/../share/quillane/help"));
}

QString HelpIndexPath(platform::Places& places) {
    const QString index = HelpFolder(places) + QStringLiteral("/index.html");
    return QFileInfo(index).isFile() ? index : QString();
}

Form1* OpenHelp(Application& app) {
    const QString index = HelpIndexPath(app.desktop());
    if (index.isEmpty()) {
        return nullptr;
    }
    Form1* window = app.LoadMainWindow();
    if (!window) {
        return nullptr;
    }
    ApplyWindowSettings(*window, WindowKind::MenuOpened);
    window->show();
    window->raise();
    window->activateWindow();
    window->WebBrowser1->Navigate(QUrl::fromLocalFile(index).toString());
    return window;
}

}  // namespace quillane::tools

/*
 * Finds the help folder relative to the program's folder and opens its index page in a newly
 * loaded main window, whose own browser shows it. When index.html is not a regular file, or no
 * window can be loaded, nothing opens and null is returned.
 */
#include "tools/help.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "settings/apply_window_settings.h"
#include "settings/settings_store.h"

namespace quillane::tools {

QString HelpFolder(platform::Places& places) {
    // cleanPath folds the "..", so for /usr/bin the result is /usr/share/quillane/help.
    return QDir::cleanPath(places.ExecutableFolder() + QStringLiteral("/../share/quillane/help"));
}

QString HelpIndexPath(platform::Places& places) {
    const QString index = HelpFolder(places) + QStringLiteral("/index.html");
    return QFileInfo(index).isFile() ? index : QString();
}

Form1* OpenHelp(OpenForms& forms, SettingsStore& store, platform::Desktop& desktop) {
    const QString index = HelpIndexPath(desktop);
    if (index.isEmpty()) {
        return nullptr;
    }
    // The window gets the menu-opened window settings before it is shown, then navigates to the
    // page as a file URL.
    Form1* window = forms.LoadMainWindow();
    if (!window) {
        return nullptr;
    }
    ApplyWindowSettings(*window, WindowKind::MenuOpened, forms, store, desktop.Clock());
    window->show();
    window->raise();
    window->activateWindow();
    window->WebBrowser1->Navigate(QUrl::fromLocalFile(index).toString());
    return window;
}

}  // namespace quillane::tools

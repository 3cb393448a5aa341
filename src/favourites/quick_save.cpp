// Quick Save: the page of a main window saved as a shortcut file in the Quick Save folder with
// one command, and the choice of that folder on the Options dialog's Sites tab.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "app/application.h"
#include "app/main_window.h"
#include "favourites/shortcut_file.h"
#include "options/options_dialog.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"

namespace quillane {
namespace {

// No folder chosen yet: the user is told so and taken to where it is chosen.
void QuickSavePrelude(Form1& window) {
    Application& app = window.app();
    app.desktop().MsgBox(QStringLiteral("There is no default folder setup yet to Quick Save your "
                                        "favorites. Please select one now."),
                         QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, &window);
    Form2& options = app.options();
    if (!options.isVisible()) {
        options.move(window.frameGeometry().center() - options.rect().center());
    }
    options.show();
    const auto showSitesPage = [&options] {
        for (int tab = 0; tab < options.TabStrip1->count(); ++tab) {
            if (options.TabStrip1->tabData(tab).toString() == QStringLiteral("test2")) {
                options.TabStrip1->setCurrentIndex(tab);
            }
        }
    };
    showSitesPage();
    options.Text18->setFocus(Qt::OtherFocusReason);
    options.Text18->setText(app.store().ReadText(values::kQuickSaveFolder));
    options.LoadOptionsDialog(&window, /*readQuickSave=*/false);
    // The lock brings the first page to the front; this route asks for the Sites page, whose
    // controls the lock leaves usable.
    showSitesPage();
    // The fill's password box lies on a page not shown; the focus stays where the folder is
    // chosen.
    options.Text18->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void Form1::on_mnuquicksave_Click() {
    platform::Desktop& desktop = app_.desktop();
    const QString folder = app_.store().ReadText(values::kQuickSaveFolder);
    if (folder.isEmpty()) {
        QuickSavePrelude(*this);
        return;
    }
    setWindowTitle(WebBrowser1->LocationName());
    // What the address bar reads now, edited or not.
    const QString address = Combo1->currentText();
    const QString name = ShortcutFileName(windowTitle(), address, desktop.MaxFileNameBytes(folder));
    QString error;
    if (!WriteShortcutFile(QDir(folder).filePath(name), address, &error)) {
        // The user believes the page is saved: say that it is not, and why.
        desktop.MsgBox(tr("Quick Save could not save this page as \"%1\" in the folder %2.\n\n%3")
                           .arg(name, QDir::toNativeSeparators(folder), error),
                       QStringLiteral("Quillane"), platform::MsgButtons::Ok,
                       platform::MsgIcon::Warning, this);
    }
}

void Form2::on_BrowseForFolders_Click() {
    QString start = app_.store().ReadText(values::kQuickSaveFolder);
    if (start.size() > 1 && start.endsWith(QLatin1Char('/'))) {
        start.chop(1);
    }
    const QString picked = app_.desktop().BrowseForFolder(
        this, tr("Choose the folder where Quick Save keeps the pages you save"), start);
    if (picked.isEmpty()) {
        return;  // cancelled: nothing changes
    }
    Text18->setText(picked);
    app_.store().WriteText(values::kQuickSaveFolder, Text18->text());
}

}  // namespace quillane

// Quick Save: the page of a main window saved as a shortcut file in the Quick Save folder with
// one command, and the Options dialog's favourites controls: the choice of that folder and the
// clearing of the site buttons.
#include "favourites/quick_save.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "favourites/shortcut_file.h"
#include "favourites/site_buttons.h"
#include "options/options_dialog.h"
#include "platform/browser_control.h"
#include "platform/desktop.h"
#include "settings/settings_store.h"

namespace quillane {

QuickSave::QuickSave(Form1& form, OpenForms& forms, SettingsStore& store,
                     platform::Desktop& desktop)
    : QObject(&form), form_(form), forms_(forms), store_(store), desktop_(desktop) {
    connect(form.mnuquicksave, &QAction::triggered, this, &QuickSave::mnuquicksave_Click);
}

void QuickSave::quickSavePrelude() {
    Form1& window = form_;
    desktop_.MsgBox(QStringLiteral("There is no default folder setup yet to Quick Save your "
                                   "favorites. Please select one now."),
                    QStringLiteral("Quillane"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                    &window);
    Form2& options = forms_.options();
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
    options.Text18->setText(store_.ReadText(values::kQuickSaveFolder));
    options.LoadOptionsDialog(&window, /*readQuickSave=*/false);
    // The lock brings the first page to the front; this route asks for the Sites page, whose
    // controls the lock leaves usable.
    showSitesPage();
    // The fill's password box lies on a page not shown; the focus stays where the folder is
    // chosen.
    options.Text18->setFocus(Qt::OtherFocusReason);
}

void QuickSave::mnuquicksave_Click() {
    platform::Desktop& desktop = desktop_;
    const QString folder = store_.ReadText(values::kQuickSaveFolder);
    if (folder.isEmpty()) {
        quickSavePrelude();
        return;
    }
    form_.setWindowTitle(form_.WebBrowser1->LocationName());
    // What the address bar reads now, edited or not.
    const QString address = form_.Combo1->currentText();
    const QString name =
        ShortcutFileName(form_.windowTitle(), address, desktop.MaxFileNameBytes(folder));
    QString error;
    if (!WriteShortcutFile(QDir(folder).filePath(name), address, &error)) {
        // The user believes the page is saved: say that it is not, and why.
        desktop.MsgBox(
            QObject::tr("Quick Save could not save this page as \"%1\" in the folder %2.\n\n%3")
                .arg(name, QDir::toNativeSeparators(folder), error),
            QStringLiteral("Quillane"), platform::MsgButtons::Ok, platform::MsgIcon::Warning,
            &form_);
    }
}

FavouritesOptions::FavouritesOptions(Form2& form, OpenForms& forms, SettingsStore& store,
                                     platform::Desktop& desktop)
    : QObject(&form), form_(form), forms_(forms), store_(store), desktop_(desktop) {
    connect(form.BrowseForFolders, &QPushButton::clicked, this,
            &FavouritesOptions::BrowseForFolders_Click);
    connect(form.Command7, &QPushButton::clicked, this, &FavouritesOptions::Command7_Click);
}

void FavouritesOptions::BrowseForFolders_Click() {
    QString start = store_.ReadText(values::kQuickSaveFolder);
    if (start.size() > 1 && start.endsWith(QLatin1Char('/'))) {
        start.chop(1);
    }
    const QString picked = desktop_.BrowseForFolder(
        &form_, QObject::tr("Choose the folder where Quick Save keeps the pages you save"), start);
    if (picked.isEmpty()) {
        return;  // cancelled: nothing changes
    }
    form_.Text18->setText(picked);
    store_.WriteText(values::kQuickSaveFolder, form_.Text18->text());
}

void FavouritesOptions::Command7_Click() {
    const platform::MsgResult answer = desktop_.MsgBox(
        QStringLiteral(
            "Selecting Yes will permanently remove all current entries in the My Sites Buttons."),
        QStringLiteral("Clear My Sites Buttons"), platform::MsgButtons::YesNo,
        platform::MsgIcon::Question, &form_);
    if (answer != platform::MsgResult::Yes) {
        return;
    }
    SiteButtons::ClearAll(forms_.primary(), store_);
}

}  // namespace quillane

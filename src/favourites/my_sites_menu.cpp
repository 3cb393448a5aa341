#include "favourites/my_sites_menu.h"

#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QProgressBar>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "favourites/add_favorite_dialog.h"
#include "favourites/my_sites_window.h"
#include "platform/desktop.h"

namespace quillane {
namespace {

// A press of any mouse button on a progress bar, handed on (the bar does nothing with it).
class ProgressBarPress : public QObject {
  public:
    ProgressBarPress(MySitesMenu* menu, QProgressBar* bar) : QObject(bar), menu_(menu) {
        bar->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            menu_->ProgressBar1_MouseDown(static_cast<int>(mouse->button()),
                                          static_cast<int>(mouse->modifiers()), at.x(), at.y());
        }
        return false;
    }

  private:
    MySitesMenu* menu_;
};

}  // namespace

MySitesMenu::MySitesMenu(Form1& form, OpenForms& forms, platform::Desktop& desktop)
    : QObject(&form), form_(form), forms_(forms), desktop_(desktop) {
    new ProgressBarPress(this, form.ProgressBar1);  // owned by the bar
    connect(form.mnufavsadd, &QAction::triggered, this, &MySitesMenu::mnufavsadd_Click);
    connect(form.mnumanage, &QAction::triggered, this, &MySitesMenu::mnumanage_Click);
}

void MySitesMenu::ProgressBar1_MouseDown(int, int, int, int) {
    forms_.mySites().OpenMySites();
}

void MySitesMenu::mnufavsadd_Click() {
    // The page as this window shows it; the dialog starts in the My Sites folder.
    auto* dialog = new AddFavoriteDialog(desktop_, form_.windowTitle(), form_.Combo1->currentText(),
                                         forms_.mySites().folderPath(), &form_);
    dialog->open();
}

void MySitesMenu::mnumanage_Click() {
    // Asking for the folder loads My Sites, hidden, at its stored location.
    desktop_.ShowFolderInFileManager(forms_.mySites().folderPath());
}

}  // namespace quillane

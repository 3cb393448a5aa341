// The favourites' controls of the main window and of the Options dialog, wired to their
// handlers, and the My Sites commands of the main window: the press on the progress bar that
// opens My Sites, "&Add..." and "&Manage...".
#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include "app/application.h"
#include "app/main_window.h"
#include "favourites/add_favorite_dialog.h"
#include "favourites/my_sites_window.h"
#include "favourites/site_buttons.h"
#include "options/options_dialog.h"
#include "platform/desktop.h"

namespace quillane {
namespace {

// A press of any mouse button on a progress bar, handed on (the bar does nothing with it).
class ProgressBarPress : public QObject {
  public:
    ProgressBarPress(Form1* window, QProgressBar* bar) : QObject(bar), window_(window) {
        bar->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            window_->on_ProgressBar1_MouseDown(static_cast<int>(mouse->button()),
                                               static_cast<int>(mouse->modifiers()), at.x(),
                                               at.y());
        }
        return false;
    }

  private:
    Form1* window_;
};

}  // namespace

void Form1::connectFavourites() {
    new ProgressBarPress(this, ProgressBar1);  // owned by the bar
    SetUpSiteButtons(*this);
    connect(mnufavsadd, &QAction::triggered, this, &Form1::on_mnufavsadd_Click);
    connect(mnumanage, &QAction::triggered, this, &Form1::on_mnumanage_Click);
    connect(mnuquicksave, &QAction::triggered, this, &Form1::on_mnuquicksave_Click);
    connect(mnuone, &QAction::triggered, this, &Form1::on_mnuone_Click);
    connect(mnutwo, &QAction::triggered, this, &Form1::on_mnutwo_Click);
    connect(mnuthree, &QAction::triggered, this, &Form1::on_mnuthree_Click);
    connect(mnufour, &QAction::triggered, this, &Form1::on_mnufour_Click);
    connect(mnufive, &QAction::triggered, this, &Form1::on_mnufive_Click);
}

void Form2::connectFavourites() {
    connect(BrowseForFolders, &QPushButton::clicked, this, &Form2::on_BrowseForFolders_Click);
    connect(Command7, &QPushButton::clicked, this, &Form2::on_Command7_Click);
}

void Form1::on_ProgressBar1_MouseDown(int, int, int, int) {
    app_.mySites().OpenMySites();
}

void Form1::on_mnufavsadd_Click() {
    // The page as this window shows it; the dialog starts in the My Sites folder.
    auto* dialog = new AddFavoriteDialog(app_, windowTitle(), Combo1->currentText(),
                                         app_.mySites().folderPath(), this);
    dialog->open();
}

void Form1::on_mnumanage_Click() {
    // Asking for the folder loads My Sites, hidden, at its stored location.
    app_.desktop().ShowFolderInFileManager(app_.mySites().folderPath());
}

}  // namespace quillane

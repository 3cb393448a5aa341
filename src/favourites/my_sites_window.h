#pragma once

#include <QList>
#include <QWidget>

#include "platform/desktop.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QTimer;

namespace quillane {

class CurrentFolders;
class FolderList;
class OpenForms;
class SettingsStore;

// My Sites: a small tool window with a drive list, a folder list and the shortcut files of the
// folder shown. One per process, owned by no main window; it reopens where the user left it
// (values::kMySitesFolder, values::kMySitesVolume) and opens a shortcut in the primary main window.
class Form6 : public QWidget {
    Q_OBJECT
  public:
    Form6(OpenForms& forms, SettingsStore& store, platform::Desktop& desktop,
          CurrentFolders& currentFolders);
    ~Form6() override;

    // The load: the process's current volume and folder, then the stored location.
    void Form_Load();
    // Shows the window and goes to the stored location (a press on a progress bar).
    void OpenMySites();
    // The stored folder into the folder list, then the stored volume into the drive list; an
    // absent or unusable value leaves its list where it was.
    void GoToStoredLocation();
    // The folder shown (the folder list's path).
    QString folderPath() const;

    QComboBox* Drive1;
    FolderList* Dir1;
    QListWidget* File1;
    QLineEdit* Text1;  // hidden: the file last selected
    QTimer* Timer1;

  public slots:
    void on_Drive1_Change();
    void on_Dir1_Change();
    void on_File1_Click();
    void on_File1_DblClick();
    void on_File1_KeyPress(int keyAscii);
    void on_Timer1_Timer();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Shows a folder in the folder list; its change behaviour runs when the folder differs.
    bool setFolder(const QString& folder);
    // A folder the user double-clicked or chose with Enter; one that cannot be opened leaves
    // everything where it was, and the user is told why.
    void chooseFolder(const QString& folder);
    QString volumeRootOf(const QString& path) const;
    void listVolumes();
    void selectVolume(const QString& root);
    void listShortcuts(const QString& folder);
    // Steps 3 to 5 of opening a shortcut: remember its name, read it, navigate the primary.
    void openSelectedShortcut();

    OpenForms& forms_;
    SettingsStore& store_;
    platform::Desktop& desktop_;
    CurrentFolders& currentFolders_;
    QList<platform::Desktop::Volume> volumes_;
    QString file1Path_;
};

}  // namespace quillane

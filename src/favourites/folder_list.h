#pragma once

#include <QString>
#include <QTreeWidget>

namespace quillane {

// A folder list: the tree from a volume's mount point down to the folder shown, and that
// folder's subfolders. A double-click or Enter on a folder asks to show it.
class FolderList : public QTreeWidget {
    Q_OBJECT
  public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Shows `folder` (an absolute, clean path) in the tree that starts at `root`. pathChanged
    // follows when the folder differs. False, with nothing changed, when it cannot be listed.
    bool setPath(const QString& folder, const QString& root);
    // Shows a folder as the starting state, without pathChanged.
    bool setPathQuietly(const QString& folder, const QString& root);
    // Lists the subfolders again (they may have changed on disk).
    void refresh();
    // Puts the highlight back on the folder shown (after a folder that could not be opened).
    void selectShownFolder();

  signals:
    void pathChanged();
    void folderChosen(const QString& folder);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool show(const QString& folder, const QString& root);
    void chooseCurrent();

    QString path_;
    QString root_;
};

}  // namespace quillane

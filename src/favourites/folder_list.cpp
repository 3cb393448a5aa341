#include "favourites/folder_list.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidgetItemIterator>

namespace quillane {
namespace {

constexpr int kPathRole = Qt::UserRole;

}  // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(8);
    // The tree is always open: no arrows for opening and closing.
    setStyleSheet(QStringLiteral("QTreeView::branch { image: none; }"));
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        emit folderChosen(item->data(0, kPathRole).toString());
    });
}

bool FolderList::setPath(const QString& folder, const QString& root) {
    const QString before = path_;
    if (!show(folder, root)) {
        return false;
    }
    if (path_ != before) {
        emit pathChanged();
    }
    return true;
}

bool FolderList::setPathQuietly(const QString& folder, const QString& root) {
    return show(folder, root);
}

void FolderList::refresh() {
    if (!path_.isEmpty()) {
        show(path_, root_);
    }
}

void FolderList::selectShownFolder() {
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if ((*it)->data(0, kPathRole).toString() == path_) {
            setCurrentItem(*it);
            scrollToItem(*it);
            return;
        }
    }
}

bool FolderList::show(const QString& folder, const QString& root) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable()) {
        return false;
    }
    const QFileInfoList subfolders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);

    // The folders from the mount point down to this one.
    QStringList chain{folder};
    if (folder != root && folder.startsWith(root)) {
        QString up = folder;
        while (up != root && up.size() > root.size()) {
            up = QFileInfo(up).absolutePath();
            chain.prepend(up);
        }
    }

    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    for (const QString& step : chain) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        const QString name = QFileInfo(step).fileName();
        item->setText(0, step == chain.first() || name.isEmpty() ? step : name);
        item->setData(0, kPathRole, step);
        item->setIcon(0, open);
        item->setExpanded(true);
        parent = item;
    }
    for (const QFileInfo& sub : subfolders) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, sub.fileName());
        item->setData(0, kPathRole, sub.absoluteFilePath());
        item->setIcon(0, closed);
    }
    parent->setExpanded(true);
    setCurrentItem(parent);
    scrollToItem(parent);
    path_ = folder;
    root_ = root;
    return true;
}

void FolderList::chooseCurrent() {
    if (QTreeWidgetItem* item = currentItem()) {
        emit folderChosen(item->data(0, kPathRole).toString());
    }
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        chooseCurrent();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace quillane

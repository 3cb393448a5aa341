/*
 * Builds and drives the My Sites tool window: a drive combo, a folder list and a list of the .url
 * files in the folder shown, laid out in twips at the screen's dpi. Changes flow through slots. A
 * drive change opens that volume's remembered folder. A folder change relists the shortcuts,
 * records the folder in currentFolders_ and the store, and moves the drive combo to match. A
 * double-click or Enter reads the chosen shortcut and navigates the primary main window. Every
 * activation rescans volumes, folders and shortcuts and returns to the stored location, while
 * signal blockers keep refills of the lists from running the slots.
 */
#include "favourites/my_sites_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "app/main_window.h"
#include "app/open_forms.h"
#include "favourites/current_folders.h"
#include "favourites/folder_list.h"
#include "favourites/shortcut_file.h"
#include "platform/browser_control.h"
#include "platform/files/folder_access.h"
#include "platform/twips.h"
#include "settings/settings_store.h"

namespace quillane {
namespace {

const QString kCaption = QStringLiteral("My Sites");

// An existing path is made canonical, which resolves links so it can be matched against volume
// roots; a missing path only has its text cleaned, so "/home/u/../u/x" becomes "/home/u/x" without
// touching the disk.
QString cleanAbsolute(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
}

// The window's icon: a gold star on a blue disc, drawn here.
QIcon mySitesIcon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(18, 58, 107), 1.5));
    p.setBrush(QColor(47, 111, 190));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    QPainterPath star;
    // Ten vertices, 36 degrees apart, alternate between an outer radius of 12 and an inner one of
    // 5, starting straight up: the first, at angle -pi/2, lands at (16, 4.5).
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 12.0 : 5.0;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point(16 + radius * std::cos(angle), 16.5 + radius * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(138, 90, 0), 1));
    p.setBrush(QColor(255, 210, 60));
    p.drawPath(star);
    return QIcon(picture);
}

}  // namespace

Form6::Form6(OpenForms& forms, SettingsStore& store, platform::Desktop& desktop,
             CurrentFolders& currentFolders)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      forms_(forms),
      store_(store),
      desktop_(desktop),
      currentFolders_(currentFolders) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(kCaption);
    setWindowIcon(mySitesIcon());
    const double dpi = desktop_.ScreenDpi();
    // Geometry is given in twips, 1/1440 inch, and scaled by the screen dpi, so at 96 dpi the
    // window's 3705 twips come to about 247 pixels.
    const auto px = [dpi](double twips) { return TwipsToPixels(twips, dpi); };
    const auto place = [&](QWidget* w, double left, double top, double width, double height) {
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    setFixedSize(px(3705), px(3045));
    move(px(8040), px(1395));

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(tr("Drives"));
    place(Drive1, 120, 120, 1215, 315);

    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(tr("Folders"));
    place(Dir1, 1440, 120, 2175, 990);

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(tr("Shortcuts"));
    // The designed face where there is one, else a sans serif of the same widths.
    QFont bold = File1->font();
    bold.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Arial")});
    bold.setStyleHint(QFont::SansSerif);
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    File1->setFont(bold);
    place(File1, 120, 1200, 3495, 1770);
    // The filter turns Return and Enter on the shortcut list into on_File1_KeyPress.
    File1->installEventFilter(this);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1500);
    // Single-shot: after a drive that cannot be read, the warning title stays for 1.5 seconds
    // before on_Timer1_Timer puts the caption back.
    Timer1->setSingleShot(true);

    connect(Drive1, &QComboBox::currentIndexChanged, this, &Form6::on_Drive1_Change);
    connect(Dir1, &FolderList::pathChanged, this, &Form6::on_Dir1_Change);
    connect(Dir1, &FolderList::folderChosen, this, &Form6::chooseFolder);
    // A click, or a move of the selection by the keyboard.
    connect(File1, &QListWidget::itemClicked, this, &Form6::on_File1_Click);
    // The item is null when the list loses its current item, and then there is no file name to
    // show.
    connect(File1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) {
            on_File1_Click();
        }
    });
    connect(File1, &QListWidget::itemDoubleClicked, this, &Form6::on_File1_DblClick);
    connect(Timer1, &QTimer::timeout, this, &Form6::on_Timer1_Timer);
}

Form6::~Form6() = default;

void Form6::Form_Load() {
    // The lists start on the process's current volume and folder.
    listVolumes();
    CurrentFolders& current = currentFolders_;
    selectVolume(current.volume());
    const QString start = current.folder();
    // When the process's current folder is refused, the home folder is tried instead, and the
    // shortcuts listed are those of whatever path the folder list ends on.
    if (!Dir1->setPathQuietly(start, volumeRootOf(start))) {
        const QString home = cleanAbsolute(QDir::homePath());
        Dir1->setPathQuietly(home, volumeRootOf(home));
    }
    listShortcuts(Dir1->path());
    // The stored location comes last, so it wins over the process's current folder.
    GoToStoredLocation();
}

void Form6::OpenMySites() {
    show();
    raise();
    activateWindow();
    GoToStoredLocation();
}

void Form6::GoToStoredLocation() {
    SettingsStore& store = store_;
    const QString favdir = store.ReadText(values::kMySitesFolder);
    // Folder before volume: a stored volume that differs from the combo's current one runs
    // on_Drive1_Change, which is not blocked here.
    if (!favdir.isEmpty()) {
        setFolder(favdir);
    }
    const QString favdrive = store.ReadText(values::kMySitesVolume);
    if (!favdrive.isEmpty()) {
        // The stored value is a path on the volume, since on_Drive1_Change stores the folder
        // shown, so VolumeIndexOf maps it to the volume that holds it.
        const qsizetype volume = VolumeIndexOf(volumes_, cleanAbsolute(favdrive));
        if (volume >= 0) {
            Drive1->setCurrentIndex(static_cast<int>(volume));
        }
    }
}

QString Form6::folderPath() const {
    return Dir1->path();
}

bool Form6::setFolder(const QString& folder) {
    const QFileInfo info(folder);
    // Empty or non-folder input is refused before the folder list sees it; the canonical path
    // resolves links so that the volume root found for it matches.
    if (folder.isEmpty() || !info.isDir()) {
        return false;
    }
    const QString path = info.canonicalFilePath();
    return Dir1->setPath(path, volumeRootOf(path));
}

void Form6::chooseFolder(const QString& folder) {
    const QString why = platform::FolderListingError(folder);
    // An empty text from FolderListingError means the folder can be listed. Either a reason or a
    // refusal by setFolder leads to the message, after the folder list's selection goes back to
    // the folder still shown.
    if (why.isEmpty() && setFolder(folder)) {
        return;
    }
    Dir1->selectShownFolder();
    desktop_.MsgBox(
        tr("The folder %1 cannot be opened: %2.")
            .arg(QDir::toNativeSeparators(folder), why.isEmpty() ? tr("it is no folder") : why),
        QStringLiteral("Quillane"), platform::MsgButtons::Ok, platform::MsgIcon::Warning, this);
}

QString Form6::volumeRootOf(const QString& path) const {
    const qsizetype volume = VolumeIndexOf(volumes_, path);
    // A path on no known volume is treated as lying under "/".
    return volume >= 0 ? volumes_[volume].root : QStringLiteral("/");
}

void Form6::listVolumes() {
    // The selected root is read before the refill clears the combo, so the same volume can be
    // chosen again; if it has gone, findData gives -1 and the combo is left with no current item.
    const QString selected = Drive1->currentData().toString();
    volumes_ = desktop_.MountedVolumes();
    {
        // Blocked so that clearing and refilling the combo does not run on_Drive1_Change for each
        // index it passes through.
        const QSignalBlocker quiet(Drive1);
        Drive1->clear();
        for (const platform::Desktop::Volume& volume : volumes_) {
            Drive1->addItem(volume.text, volume.root);
        }
    }
    // The list drops down as wide as its longest entry.
    Drive1->view()->setMinimumWidth(Drive1->view()->sizeHintForColumn(0) + 24);
    if (!selected.isEmpty()) {
        selectVolume(selected);
    }
}

void Form6::selectVolume(const QString& root) {
    const QSignalBlocker quiet(Drive1);
    // Signals blocked: this only shows the volume and does not load its folder.
    Drive1->setCurrentIndex(Drive1->findData(root));
}

void Form6::listShortcuts(const QString& folder) {
    // Relisting the same folder keeps the current file, matched by name, and the scroll position,
    // so a file added meanwhile does not move the user's place.
    const bool sameFolder = file1Path_ == folder;
    const QString kept =
        sameFolder && File1->currentItem() ? File1->currentItem()->text() : QString();
    const int keptScroll = File1->verticalScrollBar()->value();
    file1Path_ = folder;
    // The block lasts until the function returns, so neither the clearing nor the new current row
    // runs on_File1_Click or changes the title.
    const QSignalBlocker quiet(File1);
    File1->clear();
    if (folder.isEmpty()) {
        return;  // no folder could be shown
    }
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.url")});  // matched without regard to case
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // entryList gives bare names; openSelectedShortcut joins them with file1Path_ to find the
    // file.
    File1->addItems(dir.entryList());
    if (!sameFolder) {
        // Another folder starts at its top, its first shortcut current; the list would keep the
        // previous folder's scroll position.
        File1->setCurrentRow(0);
        File1->scrollToTop();
        return;
    }
    // A kept name that is no longer in the folder leaves the list with no current item.
    if (!kept.isEmpty()) {
        const QList<QListWidgetItem*> found = File1->findItems(kept, Qt::MatchExactly);
        if (!found.isEmpty()) {
            File1->setCurrentItem(found.first());
        }
    }
    File1->doItemsLayout();  // the scroll range of the new items, before the place is put back
    File1->verticalScrollBar()->setValue(keptScroll);
}

void Form6::on_Dir1_Change() {
    const QString folder = Dir1->path();
    const QString volume = volumeRootOf(folder);
    listShortcuts(folder);
    // Recorded before the drive combo moves below, because that move runs on_Drive1_Change, which
    // takes the volume's folder from currentFolders_.
    currentFolders_.setFolder(volume, folder);
    // listShortcuts has just set file1Path_ to this folder, so the folder shown is what gets
    // stored.
    store_.WriteText(values::kMySitesFolder, file1Path_);
    setWindowTitle(folder);
    // A folder on another volume (below a mount point) takes the drive list with it.
    const int index = Drive1->findData(volume);
    if (index >= 0) {
        Drive1->setCurrentIndex(index);
    }
}

void Form6::on_Drive1_Change() {
    const int index = Drive1->currentIndex();
    // An index of -1 comes when the combo is emptied or left with nothing selected, and then there
    // is no volume to go to.
    if (index < 0) {
        return;
    }
    const QString root = Drive1->itemData(index).toString();
    const QString text = Drive1->itemText(index);

    // The volume's current folder, when the volume can be read now.
    bool ready = false;
    // A fresh scan rather than volumes_, since a disc or stick may have come or gone since the
    // list was filled; a volume counts only when it reports ready and its root can be read.
    for (const platform::Desktop::Volume& volume : desktop_.MountedVolumes()) {
        if (volume.root == root) {
            ready = volume.ready && QDir(root).isReadable();
        }
    }
    if (ready) {
        QString folder = currentFolders_.folderOn(root);
        if (!QFileInfo(folder).isDir()) {
            folder = root;  // gone since it was shown
        }
        // From here on, ready also means that the folder list accepted the folder.
        ready = setFolder(folder);
    }
    if (!ready) {
        // The entry text "A:", in any case, gives the disk message; any other, say "D:", gives
        // "Insert a CD in drive D:".
        setWindowTitle(text.compare(QLatin1String("a:"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("Insert a Disk in drive A:")
                           : QStringLiteral("Insert a CD in drive ") + text);
        // Back to the volume of the home folder, which may show another folder.
        const qsizetype home = VolumeIndexOf(volumes_, cleanAbsolute(QDir::homePath()));
        if (home >= 0) {
            // This change is not blocked, so on_Drive1_Change runs again, this time for the home
            // volume.
            Drive1->setCurrentIndex(static_cast<int>(home));
        }
        // Restarted on each failure, so the message stays for 1.5 seconds after the latest one.
        Timer1->start();
        return;
    }
    currentFolders_.setVolume(root);
    // The folder shown is stored, not the root; GoToStoredLocation maps it back to its volume.
    store_.WriteText(values::kMySitesVolume, Dir1->path());
}

void Form6::on_Timer1_Timer() {
    Timer1->stop();
    setWindowTitle(kCaption);
}

void Form6::on_File1_Click() {
    QListWidgetItem* item = File1->currentItem();
    if (!item) {
        return;
    }
    // Text1 keeps the name for openSelectedShortcut, and the title shows it until a folder change
    // or the timer replaces it.
    Text1->setText(item->text());
    setWindowTitle(item->text());
}

void Form6::on_File1_DblClick() {
    // The window hides first, then the primary main window is un-minimized and brought to the
    // front before it navigates; with no primary window the shortcut is still read but opened
    // nowhere.
    hide();
    if (Form1* primary = forms_.primary()) {
        primary->setWindowState(primary->windowState() & ~Qt::WindowMinimized);
        primary->show();
        primary->raise();
        primary->activateWindow();
    }
    openSelectedShortcut();
}

void Form6::on_File1_KeyPress(int keyAscii) {
    // Only Enter opens, and only a file that the list points at.
    if (keyAscii != 13 || !File1->currentItem()) {
        return;
    }
    hide();
    openSelectedShortcut();
}

void Form6::openSelectedShortcut() {
    QListWidgetItem* item = File1->currentItem();
    const QString name = item ? item->text() : QString();
    Text1->setText(name);
    // The shortcut's path is built from file1Path_ and the item's text; with no current item both
    // the name and the address are empty.
    const QString address =
        name.isEmpty() ? QString() : ReadShortcutAddress(QDir(file1Path_).filePath(name));
    if (Form1* primary = forms_.primary()) {
        primary->WebBrowser1->Navigate(address);
    }
}

bool Form6::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Folders and shortcuts may have changed meanwhile (a Quick Save, a new stick).
        listVolumes();
        Dir1->refresh();
        // Passing file1Path_ makes this a relist of the same folder, which keeps the selection and
        // the scroll position.
        listShortcuts(file1Path_);
        GoToStoredLocation();
    }
    return QWidget::event(event);
}

bool Form6::eventFilter(QObject* watched, QEvent* event) {
    if (watched == File1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // 13 is the code on_File1_KeyPress takes for Enter; the key is consumed so that the
            // list does not handle it as well.
            on_File1_KeyPress(13);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form6::closeEvent(QCloseEvent* event) {
    // Closed by its close box it is unloaded, and loaded again at its next use.
    event->accept();
    forms_.mySitesClosed();
}

void Form6::paintEvent(QPaintEvent*) {
    // The picture behind the lists: a soft sky.
    QPainter p(this);
    // A vertical gradient runs from light blue at the top to near white at the bottom.
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(214, 232, 250));
    sky.setColorAt(1, QColor(246, 250, 255));
    p.fillRect(rect(), sky);
    p.setPen(QPen(QColor(176, 204, 236), 1));
    // Diagonals 14 px apart rise to the right at 45 degrees from the bottom edge; starting at
    // -height() lets lines that begin left of the window still cross its lower-left corner.
    for (int x = -height(); x < width(); x += 14) {
        p.drawLine(x, height(), x + height(), 0);
    }
}

}  // namespace quillane

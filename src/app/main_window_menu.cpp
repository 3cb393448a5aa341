// The menu bar of a main window, left to right, and the menu arrows that fold File and Edit.
#include <QMenu>
#include <QMenuBar>

#include "app/application.h"
#include "app/main_window.h"
#include "app/menu_bar_rows.h"
#include "options/options_dialog.h"

namespace quillane {
namespace {

// A default empty QKeySequence gives the item no shortcut.
QAction* item(QMenu* menu, const char* name, const QString& caption,
              const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

// A menu on the bar or nested in a QMenu; the menu and its menuAction share the name, and folding
// hides the menu through that action.
QMenu* submenu(QObject* parent, const char* name, const QString& caption) {
    QMenu* menu = nullptr;
    if (auto* bar = qobject_cast<MenuBarRows*>(parent)) {
        menu = bar->addMenu(caption);
    } else {
        menu = qobject_cast<QMenu*>(parent)->addMenu(caption);
    }
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// A plain action on the bar itself, with no menu, that fires when clicked.
QAction* barItem(MenuBarRows* bar, const char* name, const QString& caption) {
    QAction* action = bar->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

void Form1::createMenuBar() {
    // The menu bar wraps into further rows rather than hiding items the window is too narrow
    // for.
    menuRows_ = new MenuBarRows(this);
    setMenuWidget(menuRows_);
    MenuBarRows* bar = menuRows_;
    // The Batch lives until the function returns; as its name says, the rows are arranged once
    // after all these additions rather than after each one.
    const MenuBarRows::Batch arrangedOnce(bar);

    mnufile = submenu(bar, "mnufile", QStringLiteral("&File"));
    // Save Page As takes Ctrl+G, and Properties takes Ctrl+T below; Ctrl+D is Redo here, while
    // Alt+D focuses the address bar.
    mnusavepageas = item(mnufile, "mnusavepageas", QStringLiteral("&Save Page As..."),
                         QKeySequence(Qt::CTRL | Qt::Key_G));
    // Separators get object names too, so each part of the menu can be found by name.
    mnufile->addSeparator()->setObjectName(QStringLiteral("mnusep"));
    mnuprintpreview = item(mnufile, "mnuprintpreview", QStringLiteral("&Print Preview"));
    mnupagesetup = item(mnufile, "mnupagesetup", QStringLiteral("Pa&ge Setup"));
    mnuprint =
        item(mnufile, "mnuprint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mnufile->addSeparator()->setObjectName(QStringLiteral("mnusep1"));
    mnuproperties = item(mnufile, "mnuproperties", QStringLiteral("Proper&ties"),
                         QKeySequence(Qt::CTRL | Qt::Key_T));

    mnuedit = submenu(bar, "mnuedit", QStringLiteral("&Edit"));
    mnuundo = item(mnuedit, "mnuundo", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuredo = item(mnuedit, "mnuredo", QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuedit->addSeparator()->setObjectName(QStringLiteral("mnusep12"));
    mnucut = item(mnuedit, "mnucut", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mnucopy = item(mnuedit, "mnucopy", QStringLiteral("C&opy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    mnupaste1 =
        item(mnuedit, "mnupaste1", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuselectall = item(mnuedit, "mnuselectall", QStringLiteral("&Select All"),
                        QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuedit->addSeparator()->setObjectName(QStringLiteral("mnusep3"));
    // Despite its name, mnupaste is Find on this Page with Ctrl+F; Paste is mnupaste1.
    mnupaste = item(mnuedit, "mnupaste", QStringLiteral("&Find on this Page..."),
                    QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuedit->addSeparator()->setObjectName(QStringLiteral("mnusepsource"));
    mnuviewsource = item(mnuedit, "mnuviewsource", QStringLiteral("&View Source"));

    // The two arrows stay on the bar; SetMenusFolded and the arrows' own click handlers decide
    // which one shows.
    mnushow = barItem(bar, "mnushow", QStringLiteral("<"));
    mnuhide = barItem(bar, "mnuhide", QStringLiteral(">"));
    mnuback = barItem(bar, "mnuback", QStringLiteral("&Back"));
    mnuforward = barItem(bar, "mnuforward", QStringLiteral("For&ward"));
    mnustop = barItem(bar, "mnustop", QStringLiteral("St&op"));
    mnurefresh = barItem(bar, "mnurefresh", QStringLiteral("&Refresh"));
    mnugo = barItem(bar, "mnugo", QStringLiteral("&Go"));
    mnuhome = barItem(bar, "mnuhome", QStringLiteral("&Home"));
    mnusearch = barItem(bar, "mnusearch", QStringLiteral("&Search"));
    mnuspawn = barItem(bar, "mnuspawn", QStringLiteral("S&pawn"));

    mnusites = submenu(bar, "mnusites", QStringLiteral("&My Sites"));
    mnufavsadd = item(mnusites, "mnufavsadd", QStringLiteral("&Add..."));
    mnumanage = item(mnusites, "mnumanage", QStringLiteral("&Manage..."));
    mnusites->addSeparator()->setObjectName(QStringLiteral("mnuseplist"));
    mnuaddicon = submenu(mnusites, "mnuaddicon", QStringLiteral("A&dd to Button..."));
    mnuone = item(mnuaddicon, "mnuone", QStringLiteral("&One"));
    mnutwo = item(mnuaddicon, "mnutwo", QStringLiteral("&Two"));
    mnuthree = item(mnuaddicon, "mnuthree", QStringLiteral("T&hree"));
    mnufour = item(mnuaddicon, "mnufour", QStringLiteral("&Four"));
    mnufive = item(mnuaddicon, "mnufive", QStringLiteral("F&ive"));

    mnuquicksave = barItem(bar, "mnuquicksave", QStringLiteral("&Quick Save"));

    mnuemail = submenu(bar, "mnuemail", QStringLiteral("E&mail"));
    mnuemailread = item(mnuemail, "mnuemailread", QStringLiteral("&Read/Write"),
                        QKeySequence(Qt::CTRL | Qt::Key_R));

    mnutools = submenu(bar, "mnutools", QStringLiteral("&Tools"));
    mnumyinfo = item(mnutools, "mnumyinfo", QStringLiteral("&My Info"));
    mnutools->addSeparator()->setObjectName(QStringLiteral("mnusep1a"));
    mnuextras = submenu(mnutools, "mnuextras", QStringLiteral("E&xtras"));
    mnunote = item(mnuextras, "mnunote", QStringLiteral("&Notepad"));
    mnucalc = item(mnuextras, "mnucalc", QStringLiteral("&Calculator"));
    mnucdplayer = item(mnuextras, "mnucdplayer", QStringLiteral("C&D Player"));
    mnuexplore = submenu(mnutools, "mnuexplore", QStringLiteral("&Explore"));
    mnuhd = item(mnuexplore, "mnuhd", QStringLiteral("&HD"));
    mnufind = item(mnuexplore, "mnufind", QStringLiteral("&Find"));
    mnurun = item(mnuexplore, "mnurun", QStringLiteral("&Run"));
    mnudos = item(mnuexplore, "mnudos", QStringLiteral("&Dos"));
    mnutimer = submenu(mnutools, "mnutimer", QStringLiteral("T&imer"));
    mnutimerstart = item(mnutimer, "mnutimerstart", QStringLiteral("&Start"));
    mnutimerpause = item(mnutimer, "mnutimerpause", QStringLiteral("P&ause"));
    mnutimerreset = item(mnutimer, "mnutimerreset", QStringLiteral("&Reset"));

    mnuoptions = submenu(bar, "mnuoptions", QStringLiteral("&Preferences"));
    mnuquillane = item(mnuoptions, "mnuquillane", QStringLiteral("&Quillane Options"));
    mnuinternet = item(mnuoptions, "mnuinternet", QStringLiteral("&Internet Options"));
    mnuoptions->addSeparator()->setObjectName(QStringLiteral("mnusep1axx"));
    mnunewwindow = submenu(mnuoptions, "mnunewwindow", QStringLiteral("&New Window"));
    mnunone = item(mnunewwindow, "mnunone", QStringLiteral("&None"));
    mnunewwsystray = item(mnunewwindow, "mnunewwsystray", QStringLiteral("&Minimized"));
    mnunewnormal = item(mnunewwindow, "mnunewnormal", QStringLiteral("N&ormal"));
    mnumaximized = item(mnunewwindow, "mnumaximized", QStringLiteral("Ma&ximized"));
    // The four New Window modes are checkable, so a mode can be shown checked.
    for (QAction* mode : {mnunone, mnunewwsystray, mnunewnormal, mnumaximized}) {
        mode->setCheckable(true);
    }
    mnuViewTextSize = submenu(mnuoptions, "mnuViewTextSize", QStringLiteral("&Font Size"));
    const QString sizes[] = {QStringLiteral("&Smallest"), QStringLiteral("Sm&aller"),
                             QStringLiteral("&Medium"), QStringLiteral("&Larger"),
                             QStringLiteral("La&rgest")};
    // All five size actions share the object name mnutext, so they are told apart only by their
    // index in mnutext, from 0 (Smallest) to 4 (Largest).
    for (const QString& caption : sizes) {
        QAction* size = item(mnuViewTextSize, "mnutext", caption);
        size->setCheckable(true);
        mnutext << size;
    }

    mnuhelp = submenu(bar, "mnuhelp", QStringLiteral("He&lp"));
    mnunow = item(mnuhelp, "mnunow", QStringLiteral("&Now"), QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuabout = item(mnuhelp, "mnuabout", QStringLiteral("&About"));

    // Exit is a menu whose single item, Ctrl+E, runs on_mnunow1_Click.
    mnuexit = submenu(bar, "mnuexit", QStringLiteral("E&xit"));
    mnunow1 =
        item(mnuexit, "mnunow1", QStringLiteral("&Quillane"), QKeySequence(Qt::CTRL | Qt::Key_E));

    // Only these four are connected here; the remaining items get their handlers outside this
    // function.
    connect(mnunow1, &QAction::triggered, this, &Form1::on_mnunow1_Click);
    connect(mnuquillane, &QAction::triggered, this, &Form1::on_mnuquillane_Click);
    connect(mnushow, &QAction::triggered, this, &Form1::on_mnushow_Click);
    connect(mnuhide, &QAction::triggered, this, &Form1::on_mnuhide_Click);
}

// The options dialog opens with this window as its parent.
void Form1::on_mnuquillane_Click() {
    app_.options().LoadOptionsDialog(this);
}

// Folded shows only ">"; unfolded shows File and Edit with neither arrow, because "<" is hidden in
// both cases.
void Form1::SetMenusFolded(bool folded) {
    const MenuBarRows::Batch arrangedOnce(menuRows_);
    mnufile->menuAction()->setVisible(!folded);
    mnuedit->menuAction()->setVisible(!folded);
    mnushow->setVisible(false);
    mnuhide->setVisible(folded);
}

// Unfolding here differs from SetMenusFolded(false) in that "<" stays offered.
void Form1::on_mnuhide_Click() {
    const MenuBarRows::Batch arrangedOnce(menuRows_);
    // ">" unfolds File and Edit and offers "<" to fold them again.
    mnufile->menuAction()->setVisible(true);
    mnuedit->menuAction()->setVisible(true);
    mnushow->setVisible(true);
    mnuhide->setVisible(false);
}

// "<" returns the bar to what SetMenusFolded(true) gives: File and Edit hidden and only ">" shown.
void Form1::on_mnushow_Click() {
    const MenuBarRows::Batch arrangedOnce(menuRows_);
    mnufile->menuAction()->setVisible(false);
    mnuedit->menuAction()->setVisible(false);
    mnushow->setVisible(false);
    mnuhide->setVisible(true);
}

}  // namespace quillane

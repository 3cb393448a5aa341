/*
 * Tests of ApplyWindowSettings and of how main windows answer pages that ask for a new window.
 * WindowSettingsTest builds a bare Form1 without any start-up, writes options into the store and
 * then applies one WindowKind, so each check shows what that function alone reads, changes and
 * writes. NewWindowsTest starts the application and picks a new-window mode with setMode. ask then
 * makes a window's fake browser emit NewWindow2 with a request, and the tests check the request's
 * cancel flag and newWindow(), the list of main windows, and the state and menus of any new
 * window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "platform/browser_control.h"
#include "platform/registry/registry.h"
#include "settings/apply_window_settings.h"
#include "settings/date_text.h"

namespace quillane {
namespace {

using platform::NewWindowRequest;

// The four new-window mode items, in the same order in which setMode writes them.
QList<QAction*> newWindowItems(Form1* w) {
    return {w->mnunone, w->mnunewwsystray, w->mnunewnormal, w->mnumaximized};
}

// ApplyWindowSettings on a main window as created, before any start-up wrote the store.
class WindowSettingsTest : public ::testing::Test {
  protected:
    test::AppFixture f;
    std::unique_ptr<Form1> target;
    // Each call builds a new window, and the unique_ptr deletes the one made before it, so loops
    // start from a window as created.
    void make() { target = std::make_unique<Form1>(f.app()); }
    void apply(WindowKind kind) {
        ApplyWindowSettings(*target, kind, f.app(), f.app().store(), f.desktop().Clock());
    }
};

TEST_F(WindowSettingsTest, AnEmptyStoreLeavesTheWindowAsCreated) {
    make();
    QStringList writes;
    // Every registry write is recorded by value name, to show that applying settings from an empty
    // store writes nothing.
    QObject::connect(&f.app().registry(), &reg::Registry::valueWritten,
                     [&](reg::RootKey, const QString&, const QString& name) { writes << name; });
    apply(WindowKind::PopUp);

    EXPECT_TRUE(target->Combo1->isEnabled());
    for (QAction* item : newWindowItems(target.get())) {
        EXPECT_FALSE(item->isChecked()) << item->objectName().toStdString();
        // All four mode items are unchecked and disabled on a window that is not the primary.
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    }
    EXPECT_TRUE(target->mnufile->menuAction()->isVisible());
    EXPECT_TRUE(target->mnuedit->menuAction()->isVisible());
    EXPECT_FALSE(target->mnushow->isVisible());
    EXPECT_FALSE(target->mnuhide->isVisible());
    EXPECT_FALSE(target->mnutimerstart->isEnabled());
    EXPECT_FALSE(target->mnutimerpause->isEnabled());
    EXPECT_FALSE(target->mnutimerreset->isEnabled());
    EXPECT_EQ(target->Label2->text(), DateText());
    for (QLabel* image :
         {target->Image5, target->Image6, target->Image7, target->Image8, target->Image9}) {
        EXPECT_TRUE(image->toolTip().isEmpty());
    }
    EXPECT_TRUE(writes.isEmpty()) << writes.join(',').toStdString();
}

TEST_F(WindowSettingsTest, StoredValuesReachTheWindow) {
    f.store().WriteOption("mnumaximized", "True");
    f.store().WriteOption("check18avalue", "1");
    f.store().WriteOption("tooltip5Value", "http://one.example/");
    f.store().WriteOption("tooltip9Value", "http://five.example/");
    f.store().WriteOption("Textbox9f2Value", "12");
    f.store().WriteOption("Textbox15f2Value", "30");
    make();
    apply(WindowKind::PopUp);
    EXPECT_TRUE(target->mnumaximized->isChecked());
    EXPECT_FALSE(target->mnumaximized->isEnabled());
    EXPECT_FALSE(target->mnufile->menuAction()->isVisible());
    EXPECT_FALSE(target->mnuedit->menuAction()->isVisible());
    EXPECT_TRUE(target->mnuhide->isVisible());
    EXPECT_EQ(target->Image5->toolTip(), "http://one.example/");
    EXPECT_EQ(target->Image9->toolTip(), "http://five.example/");
    // Countdown values go into the application's one options dialog rather than into the target
    // window.
    EXPECT_EQ(f.app().options().Text9->text(), "12");
    EXPECT_EQ(f.app().options().Text15->text(), "30");
}

TEST_F(WindowSettingsTest, CountdownValuesAreReadForPopUpsOnly) {
    f.store().WriteOption("Textbox9f2Value", "12");
    make();
    // A MenuOpened window does not read the countdown, so Text9 keeps its empty start value.
    apply(WindowKind::MenuOpened);
    EXPECT_EQ(f.app().options().Text9->text(), "");
}

TEST_F(WindowSettingsTest, BothAddressBarValuesSetEndEnabled) {
    f.store().WriteOption("check16value", "1");
    f.store().WriteOption("check17value", "1");
    for (WindowKind kind : {WindowKind::PopUp, WindowKind::MenuOpened}) {
        make();
        // Combo1 is disabled first, so a passing check shows that applying the settings enabled
        // it.
        target->Combo1->setEnabled(false);
        apply(kind);
        EXPECT_TRUE(target->Combo1->isEnabled());
        EXPECT_EQ(f.store().ReadOption("check16value"), "1");
        // When both values are "1", "check16value" wins and "check17value" is written back as "0";
        // the last line of the loop sets it to "1" again so that the second kind sees the same
        // starting store.
        EXPECT_EQ(f.store().ReadOption("check17value"), "0");
        f.store().WriteOption("check17value", "1");
    }
}

TEST_F(WindowSettingsTest, DisabledAddressBarIsApplied) {
    f.store().WriteOption("check16value", "0");
    f.store().WriteOption("check17value", "1");
    make();
    apply(WindowKind::PopUp);
    EXPECT_FALSE(target->Combo1->isEnabled());
    EXPECT_EQ(f.store().ReadOption("check16value"), "0");
    EXPECT_EQ(f.store().ReadOption("check17value"), "1");
}

TEST_F(WindowSettingsTest, RunningCountdownKeepsTheLabelOfMenuOpenedWindows) {
    f.store().WriteOption("timer3f1value", "True");
    // With "timer3f1value" at "True", start-up runs the primary's Timer3, so new windows get pause
    // and reset enabled and start disabled.
    ASSERT_TRUE(f.app().Start());
    Form1* primary = f.app().primary();
    const struct {
        WindowKind kind;
        bool dated;
    } cases[] = {{WindowKind::PopUp, true}, {WindowKind::MenuOpened, false}};
    for (const auto& c : cases) {
        make();
        // A countdown text is put on the label first: PopUp windows replace it with the date, and
        // MenuOpened windows keep it while the countdown runs.
        target->Label2->setText("00:04:59");
        apply(c.kind);
        EXPECT_TRUE(primary->Timer3->isActive());
        EXPECT_EQ(target->Label2->text(), c.dated ? DateText() : QString("00:04:59"));
        EXPECT_FALSE(target->mnutimerstart->isEnabled());
        EXPECT_TRUE(target->mnutimerpause->isEnabled());
        EXPECT_TRUE(target->mnutimerreset->isEnabled());
    }
    // A stopped countdown in the store stops the primary's timer and dates every new window.
    f.store().WriteOption("timer3f1value", "False");
    make();
    target->Label2->setText("00:04:59");
    apply(WindowKind::MenuOpened);
    EXPECT_FALSE(primary->Timer3->isActive());
    EXPECT_EQ(target->Label2->text(), DateText());
    EXPECT_FALSE(target->mnutimerpause->isEnabled());
}

// The new-window mode, the requests of pages and the windows they make.
class NewWindowsTest : public ::testing::Test {
  protected:
    test::AppFixture f;
    Form1* primary = nullptr;

    void start() {
        ASSERT_TRUE(f.app().Start());
        primary = f.app().primary();
    }
    // A page in `from` asks for a new window.
    NewWindowRequest ask(Form1* from, const QString& address = "http://127.0.0.1/pop.html") {
        // The request is emitted by address so that the handler can set its cancel flag and its
        // new window; the caller checks it afterwards.
        NewWindowRequest request(address);
        emit f.browserOf(from)->NewWindow2(&request);
        return request;
    }
    void setMode(const char* value) {
        for (const char* name : {"mnunone", "mnunewwsystray", "mnunewnormal", "mnumaximized"}) {
            // Only the name equal to value gets "True"; "" or any other value writes all four as
            // "False", which is the state with no mode.
            f.store().WriteOption(name, qstrcmp(name, value) == 0 ? "True" : "False");
        }
    }
};

TEST_F(NewWindowsTest, EachModeAnswersTheRequestItsWay) {
    const struct {
        const char* mode;
        bool cancelled;
        bool opens;
        Qt::WindowState state;
    } cases[] = {
        {"mnunone", true, false, Qt::WindowNoState},
        {"mnunewwsystray", false, true, Qt::WindowMinimized},
        {"mnunewnormal", false, true, Qt::WindowNoState},
        {"mnumaximized", false, true, Qt::WindowMaximized},
        {"", false, false, Qt::WindowNoState},  // no mode: left to the control
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        setMode(c.mode);
        const qsizetype before = f.app().mainWindows().size();
        const NewWindowRequest request = ask(primary);
        EXPECT_EQ(request.cancel, c.cancelled);
        ASSERT_EQ(f.app().mainWindows().size(), before + (c.opens ? 1 : 0));
        if (!c.opens) {
            EXPECT_EQ(request.newWindow(), nullptr);
            continue;
        }
        Form1* w = f.app().mainWindows().last();
        EXPECT_EQ(request.newWindow(), w->WebBrowser1);
        EXPECT_TRUE(w->WebBrowser1->registeredAsBrowser());
        EXPECT_TRUE(w->isVisible());
        // Only the minimized and maximized bits are compared, since other state bits may also be
        // set.
        EXPECT_EQ(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), c.state);
        EXPECT_TRUE(w->mnunewnormal->isChecked() == (qstrcmp(c.mode, "mnunewnormal") == 0));
        for (QAction* item : newWindowItems(w)) {
            EXPECT_FALSE(item->isEnabled());
        }
        // A new window's mode items are disabled, while the primary's stay enabled.
        EXPECT_TRUE(primary->mnunone->isEnabled());
    }
}

// The page's source, which the user asked for from the page menu, opens in a maximized window of
// the browser's whatever the mode, None and no mode included.
TEST_F(NewWindowsTest, ThePagesSourceOpensInAWindowInEveryMode) {
    start();
    for (const char* mode : {"mnunone", "mnunewwsystray", "mnunewnormal", "mnumaximized", ""}) {
        SCOPED_TRACE(mode);
        setMode(mode);
        const qsizetype before = f.app().mainWindows().size();
        // A "view-source:" address opens a maximized window even in "mnunone" mode and with no
        // mode at all.
        NewWindowRequest request("view-source:http://127.0.0.1/a.html", false, true);
        emit f.browserOf(primary)->NewWindow2(&request);
        EXPECT_FALSE(request.cancel);
        ASSERT_EQ(f.app().mainWindows().size(), before + 1);
        Form1* w = f.app().mainWindows().last();
        EXPECT_EQ(request.newWindow(), w->WebBrowser1);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isMaximized());
    }
}

TEST_F(NewWindowsTest, TheModeIsReadAtEveryRequestFromAnyWindow) {
    start();
    setMode("mnunewnormal");
    // The mode is normal here, so this request opens a secondary window for the later requests to
    // come from.
    ask(primary);
    Form1* secondary = f.app().mainWindows().last();
    ASSERT_NE(secondary, primary);

    setMode("mnunone");
    EXPECT_TRUE(ask(secondary).cancel);
    // The mode is read from the store at each request, whichever window asks, and it lands in the
    // primary's menu.
    EXPECT_TRUE(primary->mnunone->isChecked()) << "the mode is read into the primary's menu";
    EXPECT_EQ(f.app().mainWindows().size(), 2);

    setMode("mnumaximized");
    const NewWindowRequest request = ask(secondary);
    ASSERT_EQ(f.app().mainWindows().size(), 3);
    EXPECT_TRUE(f.app().mainWindows().last()->isMaximized());
    EXPECT_EQ(request.newWindow(), f.app().mainWindows().last()->WebBrowser1);
}

TEST_F(NewWindowsTest, NormalPopUpIsCentredOnTheScreen) {
    start();  // the fake screen is 1024 x 768 pixels, 15360 x 11520 twips
    setMode("mnunewnormal");
    ask(primary);
    Form1* w = f.app().mainWindows().last();
    // The fake screen is 15360 x 11520 twips. A width of 14560 leaves 800 twips, so the window
    // starts at 400, and a height of 10020 leaves 1500, so its top is at 750.
    EXPECT_EQ(w->width(), w->ToPixels(14560));
    EXPECT_EQ(w->height(), w->ToPixels(10020));
    EXPECT_EQ(w->pos(), QPoint(w->ToPixels(400), w->ToPixels(750)));
}

TEST_F(NewWindowsTest, ChoosingAModeClearsTheOthersInOrder) {
    f.store().WriteOption("mnunone", "True");
    start();
    // Pending start-up writes are finished before the recorder is connected, so only the writes of
    // the menu choice are recorded.
    QCoreApplication::processEvents();  // the start-up's writes are done with
    QStringList writes;
    QObject::connect(&f.app().registry(), &reg::Registry::valueWritten,
                     [&](reg::RootKey, const QString&, const QString& name) {
                         writes << name + "=" + f.store().ReadOption(name).value_or("<none>");
                     });
    ASSERT_TRUE(primary->mnunone->isChecked());
    primary->mnunewwsystray->trigger();
    QCoreApplication::processEvents();  // back in the event loop, the writes are on disk
    // The chosen item is written "True" first. The other three are then written "False" in the
    // fixed order none, tray, normal, maximized, skipping the chosen one.
    EXPECT_EQ(writes, (QStringList{"mnunewwsystray=True", "mnunone=False", "mnunewnormal=False",
                                   "mnumaximized=False"}));
    EXPECT_TRUE(primary->mnunewwsystray->isChecked());
    EXPECT_FALSE(primary->mnunone->isChecked());
}

TEST_F(NewWindowsTest, ClearingTheCheckedModeLeavesNoneUntilPreferencesOpens) {
    start();
    primary->mnumaximized->trigger();
    // A second trigger unchecks the item and writes "False", which leaves no mode at all.
    primary->mnumaximized->trigger();
    EXPECT_FALSE(primary->mnumaximized->isChecked());
    EXPECT_EQ(f.store().ReadOption("mnumaximized"), "False");

    const NewWindowRequest request = ask(primary);
    EXPECT_FALSE(request.cancel);
    // With no mode, requests are neither cancelled nor answered with a window.
    EXPECT_EQ(request.newWindow(), nullptr);
    EXPECT_EQ(f.app().mainWindows().size(), 1);

    // Opening the options menu fills an empty mode with "mnunewnormal" and stores it, after which
    // requests open windows again.
    emit primary->mnuoptions->aboutToShow();
    EXPECT_TRUE(primary->mnunewnormal->isChecked());
    EXPECT_EQ(f.store().ReadOption("mnunewnormal"), "True");
    ask(primary);
    EXPECT_EQ(f.app().mainWindows().size(), 2);
}

TEST_F(NewWindowsTest, SecondaryWindowsCannotChangeTheMode) {
    start();
    setMode("mnunewnormal");
    // mnuspawn and one request together make two secondary windows, and neither may change the
    // stored mode.
    primary->mnuspawn->trigger();
    ask(primary);
    for (Form1* w : f.app().mainWindows().mid(1)) {
        for (QAction* item : newWindowItems(w)) {
            item->trigger();
        }
    }
    EXPECT_EQ(f.store().ReadOption("mnunewnormal"), "True");
    EXPECT_EQ(f.store().ReadOption("mnunone"), "False");
}

TEST_F(NewWindowsTest, TheWindowThatTakesOverFromThePrimaryCanChangeTheMode) {
    start();
    setMode("mnunewnormal");
    ask(primary);
    ask(primary);
    // at(1) is the first pop-up, which becomes the primary once the original closes.
    Form1* next = f.app().mainWindows().at(1);
    primary->close();
    ASSERT_EQ(f.app().primary(), next);
    next->mnumaximized->trigger();
    EXPECT_EQ(f.store().ReadOption("mnumaximized"), "True");
    EXPECT_EQ(f.store().ReadOption("mnunewnormal"), "False");
    // After the close, at(1) is the remaining secondary, whose mode items stay disabled.
    EXPECT_FALSE(f.app().mainWindows().at(1)->mnunone->isEnabled());

    // Requests from any window are now read into the new primary's menu.
    ask(f.app().mainWindows().at(1));
    EXPECT_TRUE(next->mnumaximized->isChecked());
    EXPECT_TRUE(f.app().mainWindows().last()->isMaximized());
}

TEST_F(NewWindowsTest, SpawnAndSearchOpenMaximizedOnTheirPages) {
    f.store().WriteOption("timer3f1value", "True");
    start();
    const struct {
        // A pointer to a member lets one loop trigger either menu item.
        QAction* Form1::*item;
        const char* call;
    } cases[] = {{&Form1::mnuspawn, "GoHome"}, {&Form1::mnusearch, "GoSearch"}};
    for (const auto& c : cases) {
        (primary->*c.item)->trigger();
        Form1* w = f.app().mainWindows().last();
        ASSERT_NE(w, primary);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isMaximized());
        // The browser's last recorded call shows which page the new window was sent to.
        EXPECT_EQ(f.browserOf(w)->calls.value(f.browserOf(w)->calls.size() - 1), c.call);
        EXPECT_FALSE(w->mnunewnormal->isEnabled());
        EXPECT_FALSE(w->mnutimerstart->isEnabled());
        EXPECT_TRUE(w->mnutimerpause->isEnabled());
    }
    // Each item opens one maximized window, so there are two next to the primary.
    EXPECT_EQ(f.app().mainWindows().size(), 3);
}

TEST_F(NewWindowsTest, APageClosesOnlyASecondaryWindow) {
    start();
    setMode("mnunewnormal");
    ask(primary);
    Form1* popUp = f.app().mainWindows().last();
    // A page asking to close the primary is ignored; the pop-up's request closes it, and deletion
    // happens once deferred deletes are sent.
    emit f.browserOf(primary)->WindowClosing();
    emit f.browserOf(popUp)->WindowClosing();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.app().mainWindows(), QList<Form1*>{primary});
    EXPECT_TRUE(primary->isVisible());
}

TEST_F(NewWindowsTest, ManyRequestsAtOnceOpenAsManyWindows) {
    start();
    setMode("mnunewnormal");
    for (int i = 0; i < 30; ++i) {
        ASSERT_NE(ask(primary).newWindow(), nullptr);
    }
    // Thirty requests give thirty new windows plus the primary.
    ASSERT_EQ(f.app().mainWindows().size(), 31);
    for (Form1* w : f.app().mainWindows().mid(1)) {
        w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.app().mainWindows(), QList<Form1*>{primary});
    // Closing every secondary window leaves the primary open, and the process does not end.
    EXPECT_FALSE(f.app().processEnded());
}

}  // namespace
}  // namespace quillane

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/address_combo.h"
#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "support/keys.h"

namespace quillane {
namespace {

// Keys a person presses in a main window, with the address bar enabled.
class KeyboardTest : public ::testing::Test {
  protected:
    test::AppFixture f;
    Form1* w = nullptr;
    test::FakeBrowserControl* page = nullptr;

    void SetUp() override {
        f.store().WriteOption("check16value", "1");
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
        page = f.browserOf(w);
        test::activate(w);
    }
    void clickIntoPage() { QTest::mouseClick(w->WebBrowser1, Qt::LeftButton); }
    void clickIntoAddressBar() { QTest::mouseClick(w->Combo1->lineEdit(), Qt::LeftButton); }
};

// While the address bar has the focus, the edit keys work on its text, and every other menu
// shortcut still runs its item.
TEST_F(KeyboardTest, EditKeysActOnTheAddressBarAndOtherShortcutsRunTheirItems) {
    clickIntoAddressBar();
    test::typeText("http://typed.test/");
    page->calls.clear();
    test::pressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->Combo1->lineEdit()->selectedText(), "http://typed.test/");
    test::pressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "http://typed.test/");
    test::pressKey(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w->Combo1->currentText(), "");
    test::pressKey(Qt::Key_Z, Qt::ControlModifier);  // Undo
    EXPECT_EQ(w->Combo1->currentText(), "http://typed.test/");
    test::pressKey(Qt::Key_D, Qt::ControlModifier);  // Redo
    EXPECT_EQ(w->Combo1->currentText(), "");
    test::pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Combo1->currentText(), "http://typed.test/");
    EXPECT_EQ(page->calls.filter("ExecWB"), QStringList()) << "the page was not touched";

    QSignalSpy help(w->mnunow, &QAction::triggered);
    QSignalSpy properties(w->mnuproperties, &QAction::triggered);
    test::pressKey(Qt::Key_H, Qt::ControlModifier);
    test::pressKey(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(help.count(), 1);
    EXPECT_EQ(properties.count(), 1);
    test::pressKey(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(f.app().processEnded());
}

TEST_F(KeyboardTest, EditKeysActOnThePageWhenItHasTheFocus) {
    clickIntoPage();
    ASSERT_EQ(QApplication::focusWidget(), w->WebBrowser1);
    page->calls.clear();
    test::pressKey(Qt::Key_A, Qt::ControlModifier);
    test::pressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(page->calls, (QStringList{"ExecWB 17 2", "ExecWB 12 2"}));
}

TEST_F(KeyboardTest, BrowserKeys) {
    clickIntoPage();
    const std::tuple<Qt::Key, Qt::KeyboardModifiers, QString> keys[] = {
        {Qt::Key_F5, Qt::NoModifier, "Refresh"},
        {Qt::Key_Left, Qt::AltModifier, "GoBack"},
        {Qt::Key_Right, Qt::AltModifier, "GoForward"},
        // The page's zoom, as browsers zoom it: the keypad's keys too.
        {Qt::Key_Plus, Qt::ControlModifier, "ZoomIn"},
        {Qt::Key_Equal, Qt::ControlModifier, "ZoomIn"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "ZoomIn"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "ZoomIn"},
        {Qt::Key_Minus, Qt::ControlModifier, "ZoomOut"},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, "ZoomOut"},
        {Qt::Key_0, Qt::ControlModifier, "ResetZoom"},
        {Qt::Key_F12, Qt::NoModifier, "ShowDevTools"},
        {Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, "ShowDevTools"},
    };
    for (const auto& [key, modifiers, call] : keys) {
        page->calls.clear();
        test::pressKey(key, modifiers);
        EXPECT_EQ(page->calls, QStringList{call})
            << QKeySequence(key | modifiers).toString().toStdString();
    }
    // The zoom keys work from the address bar too.
    clickIntoAddressBar();
    page->calls.clear();
    test::pressKey(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(page->calls, QStringList{"ZoomOut"});
    // Ctrl+L, Alt+D and F6 put the focus into the address bar with its text selected.
    w->SetAddressText("http://here.test/");
    const std::pair<Qt::Key, Qt::KeyboardModifiers> toAddress[] = {
        {Qt::Key_L, Qt::ControlModifier}, {Qt::Key_D, Qt::AltModifier}, {Qt::Key_F6, {}}};
    for (const auto& [key, modifiers] : toAddress) {
        clickIntoPage();
        test::pressKey(key, modifiers);
        EXPECT_EQ(QApplication::focusWidget(), w->Combo1);
        EXPECT_EQ(w->Combo1->lineEdit()->selectedText(), "http://here.test/");
    }
}

// A disabled address bar says how to turn it on: on hover, on a click, and on the keys that would
// go to it; and with it off, nothing dropped on the page loads.
TEST_F(KeyboardTest, ADisabledAddressBarSaysHowToEnableIt) {
    EXPECT_EQ(w->Combo1->toolTip(), "");
    EXPECT_TRUE(page->dropsNavigate);
    w->Combo1->setEnabled(false);
    const QString why = w->Combo1->toolTip();
    EXPECT_TRUE(why.contains("Preferences > Quillane Options") && why.contains("Enable") &&
                why.contains("administrator"))
        << why.toStdString();
    EXPECT_FALSE(page->dropsNavigate);

    auto* bar = static_cast<AddressCombo*>(w->Combo1);
    QTest::mouseClick(w->Combo1->lineEdit(), Qt::LeftButton);
    ASSERT_NE(bar->explanation(), nullptr);
    EXPECT_TRUE(bar->explanation()->isVisible());
    EXPECT_EQ(bar->explanation()->text(), why);
    bar->explanation()->hide();
    clickIntoPage();
    test::pressKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(bar->explanation()->isVisible());
    EXPECT_NE(QApplication::focusWidget(), w->Combo1);

    w->Combo1->setEnabled(true);
    EXPECT_TRUE(page->dropsNavigate);
    EXPECT_FALSE(bar->explanation()->isVisible());
}

// The status labels show all of their text, ending where they were designed to end.
TEST_F(KeyboardTest, StatusLabelsFitTheirText) {
    const int right = w->ToPixels(11775);
    for (QLabel* label : {w->Label1, w->Label2}) {
        label->show();
        label->setText("Wednesday 31 December 2025, a long notice");
        QApplication::processEvents();
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        EXPECT_EQ(label->geometry().right() + 1, right);
    }
}

}  // namespace
}  // namespace quillane

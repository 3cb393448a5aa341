/*
 * Exercises the five site buttons of the main window, the labels Image5 to Image9, which are
 * placed and given pictures at start, filled from the address bar by the mnuone to mnufive
 * actions, clicked to navigate, and cleared from the Options dialog. Button i, counted from 0,
 * keeps its address in the stored option tooltip(i+5)Value, so the first button uses tooltip5Value
 * and the last tooltip9Value. Each window shows the address as its own tool tip, which changes
 * only when that window fills or clicks the button. The fixture helpers list the labels, the fill
 * actions and the browser's navigations in this same button order.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "support/keys.h"

namespace quillane {
namespace {

// Text that a confirmed clear writes into each of the five settings, in button order. The tests
// expect each hint both as the stored value and as the tool tip, and a later click hands the hint
// itself to the browser control.
const char* const kHints[] = {"No entry. Click My Sites/Add to button/one menu to add a site.",
                              "No entry. Click My Sites/Add to button/two menu to add a site.",
                              "No entry. Click My Sites/Add to button/three menu to add a site.",
                              "No entry. Click My Sites/Add to button/four menu to add a site.",
                              "No entry. Click My Sites/Add to button/five menu to add a site."};

class SiteButtonsTest : public test::StartedAppTest {
  protected:
    // The option is written before the base set-up runs, so it is already stored when that set-up
    // runs.
    void SetUp() override {
        f.store().WriteOption("check16value", "1");  // an address bar that takes typing
        StartedAppTest::SetUp();
    }
    // Index i maps to Image(i+5), in the same order as fills() and kHints.
    QList<QLabel*> images(Form1* window) const {
        return {window->Image5, window->Image6, window->Image7, window->Image8, window->Image9};
    }
    QList<QAction*> fills(Form1* window) const {
        return {window->mnuone, window->mnutwo, window->mnuthree, window->mnufour, window->mnufive};
    }
    // Ctrl+L and the address typed over the selected text, as a person does.
    void typeAddress(Form1* window, const QString& text) {
        test::activate(window);
        test::pressKey(Qt::Key_L, Qt::ControlModifier);
        test::typeText(text);
    }
    // QStringList::filter keeps only the entries that contain "Navigate ", so other calls made to
    // the fake browser do not disturb the comparisons.
    QStringList navigations(Form1* window) const {
        return f.browserOf(window)->calls.filter("Navigate ");
    }
};

TEST_F(SiteButtonsTest, EachButtonHasAPictureOfItsOwnInItsPlace) {
    // Left edges in the units ToPixels converts. Button i sits at lefts[i] with top 120 and height
    // 330, and is 360 wide for the first button and 345 for the others; for example, the second
    // button's rectangle starts at ToPixels(7800).
    const int lefts[] = {7320, 7800, 8280, 8760, 9240};
    QList<QImage> pictures;
    for (int i = 0; i < 5; ++i) {
        QLabel* image = images(w)[i];
        EXPECT_EQ(image->objectName(), QString("Image%1").arg(i + 5));
        EXPECT_EQ(image->geometry(), QRect(w->ToPixels(lefts[i]), w->ToPixels(120),
                                           w->ToPixels(i == 0 ? 360 : 345), w->ToPixels(330)));
        const QPixmap picture = image->pixmap();
        ASSERT_FALSE(picture.isNull()) << i;
        EXPECT_LE(picture.deviceIndependentSize().width(), image->width());
        EXPECT_LE(picture.deviceIndependentSize().height(), image->height());
        // Each picture is compared with every earlier one, so all five must differ pairwise.
        for (const QImage& other : pictures) {
            EXPECT_NE(picture.toImage(), other);
        }
        pictures << picture.toImage();
    }
}

TEST_F(SiteButtonsTest, FillStoresTheAddressBarTextAsItStands) {
    for (int i = 0; i < 5; ++i) {
        // The trailing space and the inner space must survive unchanged into the setting and the
        // tool tip.
        const QString typed = QString("127.0.0.1/typed %1 ").arg(i);  // not validated or trimmed
        typeAddress(w, typed);
        fills(w)[i]->trigger();
        EXPECT_EQ(f.store().ReadOption(QString("tooltip%1Value").arg(i + 5)), typed);
        EXPECT_EQ(images(w)[i]->toolTip(), typed);
    }
}

// The second window exists before the primary fills button three, so its Image7 tool tip is still
// empty; only its click reads the stored address. The click navigates that window alone.
TEST_F(SiteButtonsTest, AClickOpensTheStoredAddressInItsOwnWindow) {
    Form1* second = f.app().LoadMainWindow();
    ASSERT_NE(second, nullptr);
    // Filled in the primary after the second window was set up: the click there reads it.
    browser->LoadPage("http://127.0.0.1/three", "Three");
    w->mnuthree->trigger();
    EXPECT_EQ(second->Image7->toolTip(), "");
    QTest::mouseClick(second->Image7, Qt::LeftButton);
    EXPECT_EQ(navigations(second), QStringList{"Navigate http://127.0.0.1/three"});
    EXPECT_EQ(second->Image7->toolTip(), "http://127.0.0.1/three");
    EXPECT_EQ(navigations(w), QStringList{});
    // Another button, by the keyboard: Space while it has the focus.
    f.store().WriteOption("tooltip8Value", "http://127.0.0.1/four");
    second->show();
    second->activateWindow();
    // Key clicks are sent to the focus widget, so the test waits until the window system has
    // really activated the second window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == second; }));
    second->Combo1->setFocus(Qt::MouseFocusReason);  // as a click there would
    // Tab goes from the address bar to the site buttons, one after the other.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), second->Image8);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(navigations(second).last(), "Navigate http://127.0.0.1/four");
}

// Clicking an unfilled button neither navigates nor creates its setting; a right click is ignored
// even once an address is stored.
TEST_F(SiteButtonsTest, ANeverFilledButtonLeadsNowhere) {
    for (QLabel* image : images(w)) {
        QTest::mouseClick(image, Qt::LeftButton);
    }
    EXPECT_EQ(navigations(w), QStringList{});
    EXPECT_FALSE(f.store().ReadOption("tooltip5Value").has_value());
    // Only the left button clicks.
    f.store().WriteOption("tooltip5Value", "http://127.0.0.1/one");
    QTest::mouseClick(w->Image5, Qt::RightButton);
    EXPECT_EQ(navigations(w), QStringList{});
}

// The clear is asked for from the Options dialog loaded for the primary window. With No as the
// answer, the stored values stay, shown by tooltip9Value still holding the last address. After
// Yes, the primary's tool tips change at once, while the second window keeps its earlier tip until
// its own button is clicked.
TEST_F(SiteButtonsTest, NowAsksThenClearsAllFiveOnThePrimaryWindow) {
    Form1* second = f.app().LoadMainWindow();
    for (int i = 0; i < 5; ++i) {
        f.store().WriteOption(QString("tooltip%1Value").arg(i + 5),
                              QString("http://127.0.0.1/%1").arg(i));
    }
    second->mnuone->trigger();  // second's own tool tip, set before the clear
    const QString secondTip = second->Image5->toolTip();
    Form2& options = f.app().options();
    options.LoadOptionsDialog(w);

    f.desktop().answers = {platform::MsgResult::No};
    QTest::mouseClick(options.Command7, Qt::LeftButton);
    ASSERT_EQ(f.desktop().messages.size(), 1);
    const test::FakeDesktop::Message& m = f.desktop().messages[0];
    EXPECT_EQ(m.text,
              "Selecting Yes will permanently remove all current entries in the My Sites Buttons.");
    EXPECT_EQ(m.title, "Clear My Sites Buttons");
    EXPECT_EQ(m.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(m.icon, platform::MsgIcon::Question);
    EXPECT_EQ(f.store().ReadOption("tooltip9Value"), "http://127.0.0.1/4");

    f.desktop().answers = {platform::MsgResult::Yes};
    QTest::mouseClick(options.Command7, Qt::LeftButton);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.store().ReadOption(QString("tooltip%1Value").arg(i + 5)), kHints[i]);
        EXPECT_EQ(images(w)[i]->toolTip(), kHints[i]);
    }
    EXPECT_EQ(second->Image5->toolTip(), secondTip);  // until clicked there

    // The hint itself is what a click then hands to the browser control.
    QTest::mouseClick(w->Image6, Qt::LeftButton);
    EXPECT_EQ(navigations(w), QStringList{QString("Navigate ") + kHints[1]});
    QTest::mouseClick(second->Image5, Qt::LeftButton);
    EXPECT_EQ(second->Image5->toolTip(), kHints[0]);
}

}  // namespace
}  // namespace quillane

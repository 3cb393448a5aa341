#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "support/countdown_steps.h"

namespace quillane {
namespace {

// What users type and pages send reaches the message boxes as it stands: the boxes built here
// are the program's own, and none of them reads its text as markup.
class PlainTextMessagesTest : public test::StartedAppTest, protected test::CountdownSteps {
  protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        attach(f, w);
        f.desktop().buildRealBoxes = true;
    }
    // The last message: it holds `text` and is shown as plain text.
    void expectShownAsItStands(const QString& text) {
        ASSERT_FALSE(f.desktop().messages.isEmpty());
        const auto& last = f.desktop().messages.last();
        EXPECT_TRUE(last.text.contains(text)) << last.text.toStdString();
        EXPECT_FALSE(last.readAsMarkup) << last.text.toStdString();
    }
};

const char* const kMarkup[] = {
    "Tea is ready & 100% <b>done</b>",       "<a href=\"http://127.0.0.1/\">click me</a>",
    "<img src=\"x.png\"> &amp; &lt;tag&gt;", "<!DOCTYPE html><h1>Big</h1>",
    "<qt>line one<br>line two</qt>",
};

TEST_F(PlainTextMessagesTest, EveryBoxWithOutsideTextShowsItAsItStands) {
    for (const char* raw : kMarkup) {
        const QString text = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);

        // The custom reminder, at the end of a countdown.
        openTimerTab();
        typeInto(d().Text16, text);
        if (!d().Check9->isChecked()) {
            press(d().Check9);
        }
        typeInto(d().Text9, "");
        typeInto(d().Text15, "1");
        press(d().Command8);
        tick(2);
        expectShownAsItStands(QStringLiteral("Time is up. ") + text);

        // The password hint.
        f.store().WriteOption("TextboxpphValue", text);
        press(d().Command1);
        expectShownAsItStands(QStringLiteral("My saved hint is... ") + text);

        // Quick Save into a folder that is not there: its name in the report.
        const QString folder = f.xdg.root() + "/missing/" + text;
        f.store().WriteOption("quicksave", folder);
        browser->title = "page";
        w->mnuquicksave->trigger();
        expectShownAsItStands(text);
    }
}

}  // namespace
}  // namespace quillane

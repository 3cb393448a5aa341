#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/application.h"
#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "support/countdown_steps.h"

namespace quillane {
namespace {

class TimeUpTest : public test::StartedAppTest, protected test::CountdownSteps {
  protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        attach(f, w);
        openTimerTab();
    }
    QString file(const QString& name, const QByteArray& bytes, bool executable = false) {
        const QString path = f.xdg.root() + "/" + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        if (executable) {
            out.setPermissions(out.permissions() | QFile::ExeOwner);
        }
        return path;
    }
    QString ding() { return "sound " + f.desktop().GetWinPath() + "/media/Ding.wav"; }
};

TEST_F(TimeUpTest, ChoosingOneActionClearsTheOthersAndEachChangeIsStoredAtOnce) {
    press(d().Check8);
    EXPECT_EQ(stored("check8f2value"), "1");
    press(d().Check11);
    EXPECT_FALSE(d().Check8->isChecked());
    EXPECT_EQ(stored("check8f2value"), "0");
    EXPECT_EQ(stored("check11f2value"), "1");
    press(d().Check9);
    EXPECT_FALSE(d().Check11->isChecked());
    EXPECT_EQ(stored("check11f2value"), "0");
    EXPECT_EQ(stored("check9f2value"), "1");
    press(d().Check9);
    EXPECT_EQ(stored("check9f2value"), "0") << "unchecking leaves none chosen";
    for (QPushButton* box : {d().Check8, d().Check9, d().Check10, d().Check11}) {
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    }

    typeInto(d().Text16, "Stretch");
    EXPECT_EQ(stored("Textbox16Value"), "Stretch");
}

TEST_F(TimeUpTest, ExecuteThisProgramWantsAPathFirst) {
    press(d().Check10);
    EXPECT_EQ(messages(), QStringList{"Please enter in the full Program Path!"});
    EXPECT_FALSE(d().Check10->isChecked());
    EXPECT_EQ(stored("check10f2value"), "0");

    press(d().Check8);
    typeInto(d().Text17, "/usr/bin/true");
    EXPECT_EQ(stored("Textbox17Value"), "/usr/bin/true");
    press(d().Check10);
    EXPECT_TRUE(d().Check10->isChecked());
    EXPECT_FALSE(d().Check8->isChecked());
    EXPECT_EQ(stored("check10f2value"), "1");
    EXPECT_EQ(stored("check8f2value"), "0");
    EXPECT_EQ(messages().size(), 1);
}

// Each action runs once, inside the tick that shows 00:00:00, and puts the controls back.
TEST_F(TimeUpTest, EachActionRunsOnceAtZeroAndLeavesTheControlsIdle) {
    const QString script = file("remind.sh", "#!/bin/sh\n", true);
    const QString notes = file("notes.txt", "read me\n");
    struct Case {
        const char* name;
        std::function<void()> choose;
        std::function<QStringList()> events;
        QStringList dialLog;
    };
    const Case cases[] = {
        {"reminder",
         [&] { press(d().Check8); },
         [&] {
             return QStringList{"message Time is up!", ding()};
         },
         {}},
        {"own message",
         [&] {
             typeInto(d().Text16, "Stretch your legs");
             press(d().Check9);
         },
         [&] {
             return QStringList{"message Time is up. Stretch your legs", ding()};
         },
         {}},
        {"empty own message",
         [&] {
             typeInto(d().Text16, "");
             press(d().Check9);
         },
         [&] {
             return QStringList{"message Time is up. ", ding()};
         },
         {}},
        {"program",
         [&] {
             typeInto(d().Text17, script);
             press(d().Check10);
         },
         [&] { return QStringList{"program " + script}; },
         {}},
        {"document",
         [&] {
             typeInto(d().Text17, notes);
             press(d().Check10);
         },
         [&] { return QStringList{"open " + notes}; },
         {}},
        {"path emptied after choosing",
         [&] {
             typeInto(d().Text17, script);
             press(d().Check10);
             typeInto(d().Text17, "");
         },
         [&] { return QStringList{}; },
         {}},
        {"shutdown",
         [&] { press(d().Check11); },
         [&] { return QStringList{"start RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx 1"}; },
         {"hangup"}},
        {"shutdown where regedt32.exe is",
         [&] {
             EXPECT_TRUE(
                 QFile(f.desktop().GetSystemPath() + "/regedt32.exe").open(QIODevice::WriteOnly));
             press(d().Check11);
         },
         [&] { return QStringList{"exit windows 12"}; },
         {"hangup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (QPushButton* box : {d().Check8, d().Check9, d().Check10, d().Check11}) {
            box->setChecked(false);
        }
        c.choose();
        typeInto(d().Text15, "3");
        press(d().Command8);
        ASSERT_TRUE(TimerEnabled(w->Timer3));
        f.desktop().events.clear();
        f.desktop().dialLog.clear();
        tick(3);
        EXPECT_EQ(f.desktop().events, c.events());
        EXPECT_EQ(f.desktop().dialLog, c.dialLog);
        EXPECT_TRUE(d().Command8->isEnabled());
        EXPECT_FALSE(d().Command9->isEnabled());
        EXPECT_FALSE(d().Command10->isEnabled());
        EXPECT_FALSE(d().Text9->isReadOnly());
        EXPECT_FALSE(d().Text15->isReadOnly());
        EXPECT_TRUE(w->mnutimerstart->isEnabled());
        tick();
        EXPECT_FALSE(TimerEnabled(w->Timer3));
        EXPECT_EQ(stored("Timer3f1Value"), "False");
        EXPECT_EQ(f.desktop().events, c.events()) << "nothing more after the end";
    }
}

}  // namespace
}  // namespace quillane

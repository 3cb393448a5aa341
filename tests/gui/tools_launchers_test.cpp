#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "support/qt_printers.h"
#include "tools/run_dialog.h"

namespace quillane {
namespace {

using platform::DesktopTool;

// An executable script at `path` (its folders made).
void makeProgram(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

void makeWindowsNT(test::FakeDesktop& desktop) {
    QFile regedt32(desktop.GetSystemPath() + "/regedt32.exe");
    ASSERT_TRUE(regedt32.open(QIODevice::WriteOnly));
}

class ToolsLaunchers : public test::StartedAppTest {
  protected:
    QStringList launchedBy(QAction* item) {
        f.desktop().launched.clear();
        item->trigger();
        return f.desktop().launched;
    }
};

TEST_F(ToolsLaunchers, EachItemStartsItsDesktopCounterpartAndNothingElse) {
    const std::pair<QAction*, QStringList> cases[] = {
        {w->mnunote, {"text editor"}},
        {w->mnucdplayer, {"audio CD player"}},
        {w->mnuhd, {"folder window: " + f.desktop().DriveCFolder()}},
        {w->mnufind, {"file search: "}},
        {w->mnudos, {"terminal"}},
    };
    for (const auto& [item, expected] : cases) {
        EXPECT_EQ(launchedBy(item), expected) << item->objectName().toStdString();
    }
    EXPECT_TRUE(f.desktop().messages.isEmpty());
    EXPECT_TRUE(f.desktop().opened.isEmpty());
}

TEST_F(ToolsLaunchers, FindWithoutASearchProgramOpensTheUsersFolder) {
    f.desktop().missingTools.insert(DesktopTool::FileSearch);
    EXPECT_EQ(launchedBy(w->mnufind), QStringList{"folder window: " + QDir::homePath()});
}

TEST_F(ToolsLaunchers, DosOpensATerminalInEitherFamily) {
    EXPECT_EQ(launchedBy(w->mnudos), QStringList{"terminal"});
    makeWindowsNT(f.desktop());
    ASSERT_TRUE(f.desktop().IsWindowsNT());
    EXPECT_EQ(launchedBy(w->mnudos), QStringList{"terminal"});
}

TEST_F(ToolsLaunchers, TheCalculatorIsTriedInBothFolders) {
    // Only the system folder's: the first attempt finds nothing and one calculator starts.
    EXPECT_EQ(launchedBy(w->mnucalc), QStringList{"calculator"});
    // A program called calc.exe in the Windows folder as well: both start.
    const QString other = f.desktop().GetWinPath() + "/calc.exe";
    makeProgram(other);
    EXPECT_EQ(launchedBy(w->mnucalc), (QStringList{"program: " + other, "calculator"}));
    // The second attempt is made even when the desktop has no calculator of its own.
    f.desktop().missingTools.insert(DesktopTool::Calculator);
    EXPECT_EQ(launchedBy(w->mnucalc), QStringList{"program: " + other});
}

TEST_F(ToolsLaunchers, ReadWriteStartsTheDefaultMailProgram) {
    // No mail program recorded: nothing starts and nothing is said.
    EXPECT_EQ(launchedBy(w->mnuemailread), QStringList());
    EXPECT_TRUE(f.desktop().messages.isEmpty());

    const QString mailer = f.xdg.root() + "/mail programs/mailer";
    makeProgram(mailer);
    f.xdg.write("config/mimeapps.list",
                "[Default Applications]\nx-scheme-handler/mailto=mailer.desktop\n");
    f.xdg.write("data/applications/mailer.desktop",
                ("[Desktop Entry]\nName=Mailer\nExec=\"" + mailer + "\" --compose %u\n").toUtf8());
    EXPECT_EQ(launchedBy(w->mnuemailread), QStringList{"program: " + mailer + "|--compose"});

    // A recorded program that is not installed starts nothing either.
    QFile::remove(mailer);
    EXPECT_EQ(launchedBy(w->mnuemailread), QStringList());
}

TEST(ToolsMyInfo, OpensTheSameFileForTheSameUserAndAnotherForAnotherUser) {
    {
        test::AppFixture f;
        ASSERT_TRUE(f.app().Start());
        Form1* w = f.app().primary();
        w->mnumyinfo->trigger();
        w->mnumyinfo->trigger();
        const QString file = f.desktop().ProgramFolder() + "/tester_myinfo.txt";
        EXPECT_EQ(f.desktop().launched,
                  (QStringList{"text editor: " + file, "text editor: " + file}));
        EXPECT_TRUE(QFile::exists(file));
        // Without a text editor the desktop opens the file as it opens any.
        f.desktop().missingTools.insert(DesktopTool::TextEditor);
        w->mnumyinfo->trigger();
        EXPECT_EQ(f.desktop().opened, QStringList{file});
    }
    {
        test::AppFixture f;
        f.desktop().userName = "someone";
        ASSERT_TRUE(f.app().Start());
        f.app().primary()->mnumyinfo->trigger();
        EXPECT_EQ(f.desktop().launched, QStringList{"text editor: " + f.desktop().ProgramFolder() +
                                                    "/someone_myinfo.txt"});
    }
}

TEST_F(ToolsLaunchers, InternetOptionsOpensTheSettingsTab) {
    EXPECT_EQ(launchedBy(w->mnuinternet), QStringList());
    Form2* options = f.app().optionsIfLoaded();
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->TabStrip1->currentIndex(), 2);
    EXPECT_EQ(options->pages->currentWidget(), options->Picture1[2]);
}

TEST(ToolsInternetOptions, TheAdministratorLockKeepsTheDialogOnItsFirstTab) {
    test::AppFixture f;
    f.store().WriteOption("check7advalue", "1");
    f.store().WriteOption("TextboxppValue", "secret");
    ASSERT_TRUE(f.app().Start());
    f.app().primary()->mnuinternet->trigger();
    Form2& options = f.app().options();
    EXPECT_TRUE(options.isVisible());
    EXPECT_FALSE(options.TabStrip1->isEnabled());
    EXPECT_EQ(options.TabStrip1->currentIndex(), 0);
}

class RunDialogTest : public ToolsLaunchers {
  protected:
    tools::RunDialog* open() {
        w->mnurun->trigger();
        auto* dialog = w->findChild<tools::RunDialog*>();
        EXPECT_TRUE(dialog);
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
    // Types into whatever has the focus, as a person's keys go, then presses OK.
    void typeAndOk(tools::RunDialog* dialog, const QString& text) {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::mouseClick(dialog->ok, Qt::LeftButton);
    }
};

TEST_F(RunDialogTest, ShowsItsTitleAndPromptAndRunsWhatIsTyped) {
    tools::RunDialog* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Run");
    EXPECT_EQ(dialog->description->text(),
              "Type the name of a program to open, then click OK when finished.");
    EXPECT_FALSE(dialog->ok->isEnabled()) << "nothing typed yet";
    QPointer<tools::RunDialog> alive(dialog);
    typeAndOk(dialog, "notepad");
    EXPECT_EQ(f.desktop().launched, QStringList{"text editor"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!alive || !alive->isVisible()) << "OK closes the dialog";
}

TEST_F(RunDialogTest, WhatCannotBeFoundIsSaidAndTheDialogStays) {
    tools::RunDialog* dialog = open();
    ASSERT_TRUE(dialog);
    typeAndOk(dialog, "nosuchprogram --x");
    ASSERT_EQ(f.desktop().messages.size(), 1);
    EXPECT_EQ(f.desktop().messages[0].text,
              "Quillane cannot find 'nosuchprogram --x'. Make sure you typed the name correctly, "
              "and then try again.");
    EXPECT_EQ(f.desktop().messages[0].title, "Run");
    EXPECT_EQ(f.desktop().messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(f.desktop().launched.isEmpty());
}

TEST_F(RunDialogTest, ProgramsFoldersDocumentsAndAddressesEachOpenTheirWay) {
    const QString script = f.xdg.root() + "/my tools; x/run me";
    makeProgram(script);
    const QString folder = f.xdg.root() + "/a folder";
    QDir().mkpath(folder);
    const QString document = f.xdg.root() + "/notes.txt";
    f.xdg.write("notes.txt", "hello");
    const struct {
        QString typed;
        QStringList launched;
        QStringList opened;
    } cases[] = {
        {script + " --flag \"two words\"", {"program: " + script + "|--flag|two words"}, {}},
        {"\"" + script + "\"", {"program: " + script}, {}},
        {folder, {"folder window: " + folder}, {}},
        {document, {}, {document}},
        {"https://quillane.org/", {}, {"https://quillane.org/"}},
        {"explorer /n,/e," + folder, {"folder window: " + folder}, {}},
    };
    for (const auto& c : cases) {
        f.desktop().launched.clear();
        f.desktop().opened.clear();
        EXPECT_TRUE(tools::RunTypedCommand(f.app(), f.app().desktop(), w, c.typed))
            << c.typed.toStdString();
        EXPECT_EQ(f.desktop().launched, c.launched) << c.typed.toStdString();
        EXPECT_EQ(f.desktop().opened, c.opened) << c.typed.toStdString();
    }
    EXPECT_FALSE(tools::RunTypedCommand(f.app(), f.app().desktop(), w, "   "));
}

}  // namespace
}  // namespace quillane

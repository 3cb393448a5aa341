/*
 * Tests the timer's platform pieces: reading the Windows shutdown command line, deciding how a
 * reminder's program path is run, the compiled-in ding sound and its installation, and the Linux
 * desktop's sound and power-off. Tests that reach outside the process first point environment
 * variables at ALSA's null device or at a mock logind on a private bus, and only then build the
 * LinuxDesktop. Power-off outcomes arrive asynchronously, so they are awaited through the mock's
 * call log or the failure handler.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "platform/desktop.h"
#include "platform/linux/linux_desktop.h"
#include "support/mock_bus.h"
#include "support/temp_xdg.h"
#include "timer/ding_sound.h"
#include "timer/program_path.h"

namespace quillane {
namespace {

using Kind = ProgramLaunch::Kind;

// Parent folders are made first; ASSERT_TRUE here returns only from this helper, so the calling
// test goes on with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable) {
        // Adds the owner's execute bit so the path counts as a program.
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
}

TEST(ShutdownCommand, OnlyTheOtherFamilysShutdownLineIsOne) {
    // A line counts only if the program is rundll32, in any case and with or without a folder or
    // .exe, the entry is SHELL32.DLL,SHExitWindowsEx, and a number follows; that number is
    // returned. A missing or non-numeric argument, another entry point or another program gives no
    // value.
    const std::pair<QString, std::optional<unsigned>> cases[] = {
        {"RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx 1", 1u},
        {"rundll32 shell32.dll,shexitwindowsex 8", 8u},
        {"C:\\WINDOWS\\RUNDLL32.EXE SHELL32.DLL,SHExitWindowsEx 2", 2u},
        {"RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx", std::nullopt},
        {"RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx one", std::nullopt},
        {"RunDLL32.EXE shell32.dll,Control_RunDLL inetcpl.cpl", std::nullopt},
        {"notepad.exe SHELL32.DLL,SHExitWindowsEx 1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, flags] : cases) {
        EXPECT_EQ(platform::ShutdownCommandFlags(line), flags) << line.toStdString();
    }
}

// "Execute this program:" runs a program without a shell and hands anything else to the desktop.
TEST(ProgramPath, ProgramsStartOtherFilesAndAddressesOpenMissingPathsDoNothing) {
    QTemporaryDir dir;
    const QString tools = dir.path() + "/My Tools";
    const QString spaced = tools + "/remind.sh";
    const QString script = dir.path() + "/remind.sh";
    const QString notes = dir.path() + "/notes.txt";
    writeFile(spaced, "#!/bin/sh\n", true);
    writeFile(script, "#!/bin/sh\n", true);
    writeFile(notes, "a note\n");
    const QString onPath = QStandardPaths::findExecutable("true");
    // The bare-name case needs true on PATH; the expected program is the full path it resolves to.
    ASSERT_FALSE(onPath.isEmpty());

    struct Case {
        QString path;
        Kind kind;
        QString program;
        QStringList arguments;
    };
    // An existing executable runs directly, even with a space in its unquoted path; otherwise the
    // first word or a quoted path is the program and the rest are its arguments. Existing other
    // files, folders and addresses are opened. Missing paths, arguments after a non-program, a
    // Windows path, and lines with shell separators or substitutions give Nothing.
    const Case cases[] = {
        {spaced, Kind::Start, spaced, {}},
        {script + " --loud now", Kind::Start, script, {"--loud", "now"}},
        {"\"" + spaced + "\" --loud", Kind::Start, spaced, {"--loud"}},
        {"true 1", Kind::Start, onPath, {"1"}},
        {notes, Kind::Open, notes, {}},
        {tools, Kind::Open, tools, {}},
        {"https://example.test/page", Kind::Open, "https://example.test/page", {}},
        {"mailto:someone@example.test", Kind::Open, "mailto:someone@example.test", {}},
        {dir.path() + "/missing.sh", Kind::Nothing, {}, {}},
        {dir.path() + "/missing.sh --x", Kind::Nothing, {}, {}},
        {notes + " --x", Kind::Nothing, {}, {}},
        {"C:\\Windows\\notepad.exe", Kind::Nothing, {}, {}},
        {script + "; touch " + dir.path() + "/pwned", Kind::Nothing, {}, {}},
        {"$(touch " + dir.path() + "/pwned)", Kind::Nothing, {}, {}},
        {"", Kind::Nothing, {}, {}},
        {"   ", Kind::Nothing, {}, {}},
    };
    for (const Case& c : cases) {
        const ProgramLaunch launch = DecideProgramLaunch(c.path);
        EXPECT_EQ(launch.kind, c.kind) << c.path.toStdString();
        // Program and arguments are compared only when something is to be done.
        if (c.kind != Kind::Nothing) {
            EXPECT_EQ(launch.program, c.program) << c.path.toStdString();
            EXPECT_EQ(launch.arguments, c.arguments) << c.path.toStdString();
        }
    }
}

// The reminders' sound is our own short PCM file, put under the Windows folder when missing.
TEST(DingSound, IsAShortWaveFileInstalledWhenMissing) {
    QFile resource(":/sounds/Ding.wav");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << "the sound is compiled in";
    const QByteArray wav = resource.readAll();
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    const uchar* bytes = reinterpret_cast<const uchar*>(wav.constData());
    // The offsets are those of the plain 44-byte RIFF header: format code at 20, channel count at
    // 22, sample rate at 24, bits per sample at 34 and the data chunk at 36.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 20), 1) << "PCM";
    const quint16 channels = qFromLittleEndian<quint16>(bytes + 22);
    const quint32 rate = qFromLittleEndian<quint32>(bytes + 24);
    const quint16 bits = qFromLittleEndian<quint16>(bytes + 34);
    EXPECT_EQ(wav.mid(36, 4), "data");
    const quint32 dataSize = qFromLittleEndian<quint32>(bytes + 40);
    // The data chunk runs to the end of the file, so no other chunk follows it.
    EXPECT_EQ(dataSize + 44, quint32(wav.size()));
    // Bytes per second is rate x channels x bits / 8; for example 22050 Hz mono 8-bit gives 22050
    // bytes a second, so 11025 data bytes last 0.5 s.
    const double seconds = double(dataSize) / (rate * channels * bits / 8);
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.0) << "a short ding";

    QTemporaryDir win;
    EXPECT_EQ(DingSoundPath(win.path()), win.path() + "/media/Ding.wav");
    // Installing into an empty folder creates the media folder and copies the resource byte for
    // byte.
    ASSERT_TRUE(InstallDingSound(win.path()));
    QFile installed(DingSoundPath(win.path()));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), wav);
    installed.close();

    // A sound the user put there stays.
    writeFile(DingSoundPath(win.path()), "my own sound");
    // Installing over an existing file still reports success but leaves the file as it was.
    EXPECT_TRUE(InstallDingSound(win.path()));
    QFile kept(DingSoundPath(win.path()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "my own sound");
}

// libcanberra plays the file into ALSA's null device: the file is opened and decoded for real,
// and nothing is heard.
TEST(LinuxDesktopSound, PlaysTheInstalledSoundAndRefusesWhatItCannotPlay) {
    test::TempXdg xdg;
    test::ScopedEnv driver("CANBERRA_DRIVER", "alsa");
    test::ScopedEnv device("CANBERRA_DEVICE", "null");
    platform::LinuxDesktop desktop(xdg.dirs());
    ASSERT_TRUE(InstallDingSound(desktop.GetWinPath()));
    // PlaySound is true for the installed ding and false both for a missing file and for a file
    // that cannot be decoded.
    EXPECT_TRUE(desktop.PlaySound(DingSoundPath(desktop.GetWinPath())));
    EXPECT_FALSE(desktop.PlaySound(desktop.GetWinPath() + "/media/missing.wav"));
    const QString notASound = desktop.GetWinPath() + "/media/notes.wav";
    writeFile(notASound, "this is not a sound at all, just some text in a file");
    EXPECT_FALSE(desktop.PlaySound(notASound));
}

// logind is a mock on a private bus: the real one is never reached.
TEST(LinuxDesktopShutdown, BothFamiliesPowerOffThroughLogind) {
    test::MockLogind logind;
    ASSERT_TRUE(logind.ready()) << logind.error().toStdString();
    test::ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", logind.busAddress().toUtf8());
    // Checked before any desktop call, so a failed redirect stops the test before the real service
    // could be asked.
    ASSERT_TRUE(logind.isThisProcessSystemBus()) << "refusing to ask the real logind";
    test::TempXdg xdg;
    platform::LinuxDesktop desktop(xdg.dirs());

    // Logging off and restarting are not the countdown's: nothing is asked.
    EXPECT_FALSE(desktop.ExitWindowsEx(platform::EWX_LOGOFF | platform::EWX_FORCE));
    EXPECT_FALSE(desktop.ExitWindowsEx(platform::EWX_REBOOT));

    EXPECT_TRUE(desktop.ExitWindowsEx(platform::EWX_POWEROFF | platform::EWX_FORCE));
    // The call goes out asynchronously, so the test waits for the mock to record it.
    ASSERT_TRUE(logind.waitForCalls(1));
    EXPECT_EQ(logind.calls(), QStringList{"PowerOff True"}) << "the interactive form";

    // The Windows shutdown line with flags 1 becomes the same logind power-off.
    EXPECT_TRUE(desktop.StartProgram("RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx 1",
                                     platform::WindowState::MinimizedFocus));
    ASSERT_TRUE(logind.waitForCalls(2));
    EXPECT_EQ(logind.calls(), (QStringList{"PowerOff True", "PowerOff True"}));
}

// A power-off that does not happen is reported with logind's reason: when the policy says no,
// and when nobody answers for logind.
TEST(LinuxDesktopShutdown, ARefusalOrNoLogindIsReportedWithTheReason) {
    test::MockLogind logind;
    ASSERT_TRUE(logind.ready()) << logind.error().toStdString();
    test::ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", logind.busAddress().toUtf8());
    ASSERT_TRUE(logind.isThisProcessSystemBus()) << "refusing to ask the real logind";
    ASSERT_TRUE(logind.refusePowerOff("org.freedesktop.DBus.Error.AccessDenied",
                                      "Not allowed by the policy"))
        << logind.error().toStdString();
    test::TempXdg xdg;
    platform::LinuxDesktop desktop(xdg.dirs());
    QStringList reasons;
    desktop.SetPowerOffFailedHandler([&](const QString& why) { reasons << why; });

    // The request is sent, so the call returns true even though logind refuses; the refusal
    // arrives later through the handler as the error message followed by the error name in
    // parentheses.
    EXPECT_TRUE(desktop.ExitWindowsEx(platform::EWX_POWEROFF | platform::EWX_FORCE));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reasons.isEmpty(); }, 20000));
    EXPECT_EQ(reasons, QStringList{"Not allowed by the policy "
                                   "(org.freedesktop.DBus.Error.AccessDenied)"});

    // With logind stopped, the bus itself answers that no service owns the logind name, and that
    // error is passed on.
    logind.stopLogind();
    reasons.clear();
    EXPECT_TRUE(desktop.StartProgram("RunDLL32.EXE SHELL32.DLL,SHExitWindowsEx 1",
                                     platform::WindowState::MinimizedFocus));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reasons.isEmpty(); }, 20000));
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(reasons.first().contains("org.freedesktop.login1"))
        << reasons.first().toStdString();
    EXPECT_TRUE(reasons.first().contains("org.freedesktop.DBus.Error.ServiceUnknown"))
        << reasons.first().toStdString();
}

// Without a system bus at all the request cannot even go out: false, and the reason told.
TEST(LinuxDesktopShutdown, NoSystemBusIsReported) {
    test::ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quillane-no-bus");
    test::TempXdg xdg;
    platform::LinuxDesktop desktop(xdg.dirs());
    QStringList reasons;
    desktop.SetPowerOffFailedHandler([&](const QString& why) { reasons << why; });
    // The bus cannot be reached, so the call returns false at once, yet the reason is delivered
    // only from the event loop.
    EXPECT_FALSE(desktop.ExitWindowsEx(platform::EWX_POWEROFF | platform::EWX_FORCE));
    EXPECT_TRUE(reasons.isEmpty()) << "told from the event loop, not from inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reasons.isEmpty(); }, 5000));
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(
        reasons.first().startsWith("The system message bus, through which logind is "
                                   "asked, cannot be reached"))
        << reasons.first().toStdString();
}

}  // namespace
}  // namespace quillane

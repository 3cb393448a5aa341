#include "fakes/fake_desktop.h"

#include <QDir>

namespace quillane::test {

FakeDesktop::FakeDesktop(QString root) : root_(std::move(root)) {
    QDir().mkpath(GetSystemPath());
    QDir().mkpath(ProgramFolder());
}

bool FakeDesktop::StartProgram(const QString& commandLine, platform::WindowState) {
    started << commandLine;
    return true;
}

bool FakeDesktop::OpenDocument(const QString& fileOrAddress) {
    opened << fileOrAddress;
    return true;
}

platform::MsgResult FakeDesktop::MsgBox(const QString& text, const QString& title,
                                        platform::MsgButtons buttons, platform::MsgIcon icon,
                                        QWidget*) {
    messages.append({text, title, buttons, icon});
    if (answers.empty()) {
        return buttons == platform::MsgButtons::YesNo ||
                       buttons == platform::MsgButtons::YesNoCancel
                   ? platform::MsgResult::Yes
                   : platform::MsgResult::Ok;
    }
    const platform::MsgResult r = answers.front();
    answers.pop_front();
    return r;
}

bool FakeDesktop::InternetAutodial() {
    dialLog << "dial";
    return false;
}

void FakeDesktop::InternetAutodialHangup() {
    dialLog << "hangup";
}

}  // namespace quillane::test

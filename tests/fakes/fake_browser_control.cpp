/*
 * Records each ExecWB command and emulates only the zoom command's text size. LoadPage plays a
 * page load as a fixed sequence of signals, changing the URL, title and busy state between them.
 */
#include "fakes/fake_browser_control.h"

namespace quillane::test {

bool FakeBrowserControl::ExecWB(int command, int option, const QVariant& input, QVariant* output) {
    calls << QString("ExecWB %1 %2").arg(command).arg(option);
    if (command == platform::OLECMDID_ZOOM) {
        // With an output, the zoom command reports `textSize`, or fails when `canReportTextSize`
        // is false. Without one, it sets `textSize` from the input.
        if (output) {
            if (!canReportTextSize) {
                return false;
            }
            *output = textSize;
        } else {
            textSize = input.toInt();
        }
    }
    return true;
}

void FakeBrowserControl::LoadPage(const QString& address, const QString& pageTitle) {
    busy = true;
    emit DownloadBegin();
    emit ProgressChange(50, 100);
    url = address;
    title = pageTitle;
    // Listeners see the new URL and title here while Busy() still returns true.
    emit NavigateComplete2(address);
    busy = false;
    emit ProgressChange(100, 100);
    emit DownloadComplete();
    emit DocumentComplete(address);
}

}  // namespace quillane::test

// The start that has more to do than become the browser: options to answer (--help, --version, a
// wrong one), or a copy that may already run and take the request. Reads the command line and
// hands it to the running copy with nothing but QtCore loaded, so that such a start ends within
// moments; when no copy answers after all, it becomes the browser (in this process).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/early_start.h"
#include "platform/instance/plain_start.h"

int main(int argc, char** argv) {
    using namespace quillane;
    if (const EarlyStart start = AnswerCommandLine(argc, argv, false); start.exitStatus) {
        return *start.exitStatus;
    }
    // The browser reads the same command line again and says what it leaves out, and why it
    // cannot start when it cannot (in a message box too, which needs the toolkit).
    platform::ExecProgramBeside("quillane-browser", argv);
    std::fprintf(stderr, "quillane: cannot start quillane-browser: %s\n", std::strerror(errno));
    return 1;
}

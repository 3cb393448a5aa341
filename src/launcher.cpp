// The program as the desktop and the user start it: reads the command line and hands it to the
// copy that runs, with nothing but QtCore loaded, so that such a start ends within moments. Only
// a first start becomes the browser (quillane-browser, beside this program, in this process).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/early_start.h"
#include "platform/instance_link.h"

int main(int argc, char** argv) {
    using namespace quillane;
    if (const EarlyStart start = AnswerCommandLine(argc, argv, false); start.exitStatus) {
        return *start.exitStatus;
    }
    // The browser reads the same command line again and says what it leaves out.
    platform::ExecProgramBeside("quillane-browser", argv);
    std::fprintf(stderr, "quillane: cannot start quillane-browser: %s\n", std::strerror(errno));
    return 1;
}

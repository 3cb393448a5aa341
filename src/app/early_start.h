#pragma once

#include <optional>

#include "app/command_line.h"

namespace quillane {

// What a start does before anything of the toolkit or the web engine is loaded: reads the
// command line, answers --help, --version and a wrong line, and hands the request to a copy that
// runs. `exitStatus` is set when the start ends there.
struct EarlyStart {
    CommandLine line;
    std::optional<int> exitStatus;
};
// `tellRefusedNow`: say at once which words are left out (else only when a running copy took
// the rest, for a start that goes on to a program that says it itself).
EarlyStart AnswerCommandLine(int argc, char** argv, bool tellRefusedNow);

}  // namespace quillane

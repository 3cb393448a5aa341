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
    // Why this start cannot go on, as a sentence, when it cannot (no folder of its own for the
    // running copy's lock, a running copy that does not answer); the browser says so, in a
    // message box too where it can.
    QString cannotStart;
};
// `tellRefusedNow`: say at once which words are left out (else only when a running copy took
// the rest, for a start that goes on to a program that says it itself).
EarlyStart AnswerCommandLine(int argc, char** argv, bool tellRefusedNow);

}  // namespace quillane

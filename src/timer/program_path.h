#pragma once

#include <QString>
#include <QStringList>

namespace quillane {

// What "Execute this program:" does with the path the user gave.
struct ProgramLaunch {
    enum class Kind {
        Nothing,  // empty, or a path that does not exist
        Start,    // a program file: started with its arguments, without a shell
        Open,     // any other file or folder, or an address: the desktop opens it
    };
    Kind kind = Kind::Nothing;
    QString program;  // Start: the program file; Open: the file or address
    QStringList arguments;
};

// A whole text that names an existing file is that file (spaces and all); otherwise the text is
// split into a program and its arguments as a command line is, the program found by its path or,
// given by name alone, on PATH. A text with an address scheme ("https:", "mailto:") is opened.
ProgramLaunch DecideProgramLaunch(const QString& path);

}  // namespace quillane

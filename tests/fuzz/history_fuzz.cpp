// The typed-address history on any bytes: the shutdown's count agrees with the start-up's
// reading, no line holds a line end, and a file of UTF-8 lines reads back as written.
#include <QBuffer>

#include "app/history_file.h"
#include "fuzz_support.h"

using namespace quillane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    const QStringList lines = history::DecodeLines(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FUZZ_CHECK(history::CountLines(buffer) == lines.size());
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')));
    }
    // Written the way the browser appends addresses, the lines come back unchanged.
    QByteArray file;
    for (const QString& line : lines) {
        file += line.toUtf8() + "\r\n";
    }
    const QStringList again = history::DecodeLines(file);
    FUZZ_CHECK(again.size() == lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line that was not valid UTF-16 cannot be written as UTF-8 unchanged.
        if (lines[i].isValidUtf16() && !lines[i].startsWith(QChar(0xFEFF))) {
            FUZZ_CHECK(again[i] == lines[i]);
        }
    }
    return 0;
}

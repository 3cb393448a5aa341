// Parse, write, parse: the second reading finds nothing wrong and the same values, and the file
// written grows with what it holds.
#include "fuzz_support.h"
#include "platform/registry/hive_format.h"

using namespace quillane::reg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine}) {
        const ParsedHive first = parseHive(fuzzBytes(data, size), root);
        const QByteArray written = formatHive(first.data, root);
        const ParsedHive second = parseHive(written, root);
        if (!second.problems.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(second.problems.join('\n')));
        }
        FUZZ_CHECK(second.problems.isEmpty());
        FUZZ_CHECK(second.data == first.data);
        // Writing again gives the same bytes.
        FUZZ_CHECK(formatHive(second.data, root) == written);
        // Each written key or value line came from at least one line of the input, and a
        // written line is at most a few times the size of what it holds.
        FUZZ_CHECK(written.size() <=
                   64 + 4 * (static_cast<qsizetype>(size) +
                             40 * (first.data.keyCount() + first.data.valueCount())));
    }
    return 0;
}

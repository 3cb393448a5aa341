// The hive reader on any bytes: it never crashes, keeps what it reads consistent, and takes
// time and memory in proportion to the file.
#include "fuzz_support.h"
#include "platform/registry/hive_format.h"

using namespace quillane::reg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ParsedHive parsed = parseHive(fuzzBytes(data, size), RootKey::CurrentUser);
    // Every key of the file is reachable by its path, and every value by its name.
    qsizetype keys = 0;
    qsizetype values = 0;
    parsed.data.forEachKey(
        [&](const QString& path, const QList<const HiveData::Value*>& found, bool) {
            FUZZ_CHECK(parsed.data.keyExists(path));
            ++keys;
            for (const HiveData::Value* v : found) {
                const RegValue* back = parsed.data.find(path, v->name);
                FUZZ_CHECK(back && *back == v->value);
                ++values;
            }
        });
    FUZZ_CHECK(keys == parsed.data.keyCount() + 1);
    FUZZ_CHECK(values == parsed.data.valueCount());
    // No key is deeper than the file is long.
    FUZZ_CHECK(parsed.data.keyCount() <= static_cast<qsizetype>(size));
    return 0;
}

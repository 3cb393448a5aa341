// Any value under any name, in a key of any storable name: written and read back, it is the
// same value, type and bytes.
#include "fuzz_support.h"
#include "platform/registry/hive_format.h"

using namespace quillane::reg;

namespace {

// Takes a piece of the input up to the next 0xff byte (or the end).
QByteArray take(QByteArrayView& rest) {
    const qsizetype end = rest.indexOf('\xff');
    const QByteArray piece = (end < 0 ? rest : rest.first(end)).toByteArray();
    rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    quint32 type = 0;
    for (int i = 0; i < 4; ++i) {
        type = type << 8 | data[i];
    }
    // Mostly the types the program uses, sometimes any number.
    if (type % 4 != 0) {
        const quint32 common[] = {1, 1, 1, 4, 3, 2, 7, 11, 0};
        type = common[type % 9];
    }
    QByteArrayView rest(reinterpret_cast<const char*>(data) + 4, static_cast<qsizetype>(size) - 4);
    const QString key = QString::fromUtf8(take(rest));
    const QString name = QString::fromUtf8(take(rest));
    const RegValue value{static_cast<RegType>(type), rest.toByteArray()};

    QString path = HiveData::normalizePath(key);
    for (QStringView part : QStringView(path).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!HiveData::isStorableKeyName(part)) {
            path = QStringLiteral("Software\\Fuzz");  // as the registry refuses such keys
        }
    }
    for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine}) {
        HiveData hive;
        FUZZ_CHECK(hive.set(path, name, value));
        hive.set(QStringLiteral("Software\\Other"), QStringLiteral("neighbour"),
                 RegValue::text(QStringLiteral("kept")));
        const QByteArray written = formatHive(hive, root);
        const ParsedHive back = parseHive(written, root);
        FUZZ_CHECK(back.problems.isEmpty());
        const RegValue* found = back.data.find(path, name);
        FUZZ_CHECK(found != nullptr);
        FUZZ_CHECK(found->type == value.type);
        FUZZ_CHECK(found->data == value.data);
        FUZZ_CHECK(back.data == hive);
    }
    return 0;
}

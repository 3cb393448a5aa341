#!/usr/bin/env bash
# What each start loads: the program the desktop starts links the C library alone (a first start
# loads only what the browser needs, once it is the browser); the hand-over links QtCore and
# none of the toolkit's or the web engine's libraries.
#   check_linked_libraries.sh QUILLANE QUILLANE_HANDOVER
set -euo pipefail
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
front=$(needed "$1")
handover=$(needed "$2")
status=0
if grep -q -v -x -E 'libc\.so\.6|ld-linux.*\.so\.[0-9]+' <<<"$front"; then
    echo "quillane links more than the C library: $(tr '\n' ' ' <<<"$front")"
    status=1
fi
if ! grep -qx 'libQt6Core.so.6' <<<"$handover"; then
    echo "quillane-handover does not link QtCore"
    status=1
fi
if grep -v -x 'libQt6Core.so.6' <<<"$handover" | grep -q 'Qt'; then
    echo "quillane-handover links more of Qt: $(grep -v -x 'libQt6Core.so.6' <<<"$handover" | grep Qt | tr '\n' ' ')"
    status=1
fi
exit $status

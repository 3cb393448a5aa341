#pragma once

#include <QString>

class QMimeData;

namespace quillane {

// The address a drop on the address bar stands for: a link or a local file dragged from a page
// or a file manager, or a one-line address dragged as text. Empty for anything else: text that
// is no address, and addresses that would run in the page (javascript:, data:) or belong to
// other programs, which a dragged link must not smuggle in.
QString DroppedAddress(const QMimeData& data);

}  // namespace quillane

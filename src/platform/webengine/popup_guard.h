#pragma once

class QWebEngineProfile;

namespace quillane::platform {

// Pages may open a window on the empty document (window.open(''), about:blank, a javascript:
// address) and write into it at once. The engine of this Qt release crashes the whole browser
// when such a window, handed to a view of ours, paints its first content without ever having
// committed a document. The guard, run in every page and frame before the page's own scripts,
// makes each such window commit a document of its own (about:blank, which keeps the opener's
// origin) before window.open returns, so the opener still writes into it and keeps it as its
// pop-up. Installing it twice on a profile adds it once.
void InstallPopUpGuard(QWebEngineProfile* profile);

}  // namespace quillane::platform

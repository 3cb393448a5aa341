/*
 * Installs, once per profile, a script that runs in every page and frame as its document is
 * created and replaces window.open. A call whose address opens the empty document (empty,
 * about:blank or javascript:) opens the window on '' instead. It then replaces a still-untouched
 * blank document with about:blank at once, and sends the window on to the address unless that was
 * blank. Other addresses pass straight to the engine's own open. Frames reached through the
 * contentWindow getter of iframe, frame and object elements are wrapped on access, and a WeakSet
 * keeps each window from being wrapped twice.
 */
#include "platform/webengine/popup_guard.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>

#include "platform/webengine/profile_script.h"

namespace quillane::platform {
namespace {

// InsertProfileScriptOnce looks scripts up by this name, so a profile that already holds a script
// of this name keeps it and gets no second copy.
const QString kScriptName = QStringLiteral("quillane-popup-guard");

// Runs in the page's own world so that the page's window.open is the guarded one. Frames that
// the page reaches through contentWindow before the guard ran in them are guarded on access.
const char kScript[] = R"JS(
(function () {
  'use strict';
  const guarded = new WeakSet();
  // What the URL parser makes of the text, far enough to tell its scheme.
  const addressOf = (url) =>
    String(url === undefined || url === null ? '' : url)
      .replace(/[\t\n\r]/g, '')
      .replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, '');
  const opensEmptyDocument = (address) => {
    const a = address.toLowerCase();
    return a === '' || a.startsWith('about:blank') || a.startsWith('javascript:');
  };
  // A window that still shows the empty document it was made with.
  const isUntouchedBlank = (w) => {
    try {
      if (w.location.href !== 'about:blank') return false;
      const d = w.document;
      return d.title === '' && (!d.head || d.head.childNodes.length === 0) &&
             (!d.body || d.body.childNodes.length === 0);
    } catch (e) {
      return false;
    }
  };
  const guard = (win) => {
    if (!win || guarded.has(win)) return;
    let open;
    try {
      open = win.open;
    } catch (e) {
      return;  // another origin's window
    }
    if (typeof open !== 'function') return;
    guarded.add(win);
    const guardedOpen = function open_(url, target, features) {
      const self = this === undefined || this === null ? win : this;
      const address = addressOf(url);
      if (!opensEmptyDocument(address)) return Reflect.apply(open, self, arguments);
      const w = Reflect.apply(open, self, ['', target === undefined ? '_blank' : target,
                                            features === undefined ? '' : features]);
      if (!w) return w;
      try {
        // Committed at once: the empty document is replaced before the caller goes on.
        if (isUntouchedBlank(w)) w.location.replace('about:blank');
        if (address !== '' && address.toLowerCase() !== 'about:blank') w.location.href = address;
      } catch (e) {
        // Not ours to change; the window is returned as the engine made it.
      }
      return w;
    };
    try {
      win.open = guardedOpen;
    } catch (e) {
    }
  };
  guard(window);
  for (const name of ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement']) {
    const type = window[name];
    const d = type && Object.getOwnPropertyDescriptor(type.prototype, 'contentWindow');
    if (!d || !d.get) continue;
    const get = d.get;
    Object.defineProperty(type.prototype, 'contentWindow', {
      configurable: d.configurable,
      enumerable: d.enumerable,
      get() {
        const w = get.call(this);
        guard(w);
        return w;
      },
    });
  }
})();
)JS";

}  // namespace

void InstallPopUpGuard(QWebEngineProfile* profile) {
    // MainWorld puts the script beside the page's own scripts, so the window.open it replaces is
    // the one the page calls; true also injects it into sub-frames.
    InsertProfileScriptOnce(profile, kScriptName, kScript, QWebEngineScript::MainWorld, true);
}

}  // namespace quillane::platform

/*
 * Adds a named script to a profile, injected at document creation into the given world, unless one
 * of that name is already there.
 */
#include "platform/webengine/profile_script.h"

#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>

namespace quillane::platform {

void InsertProfileScriptOnce(QWebEngineProfile* profile, const QString& name, const char* source,
                             QWebEngineScript::ScriptWorldId world, bool runsOnSubFrames) {
    QWebEngineScriptCollection* scripts = profile->scripts();
    // Any script of that name counts, whatever its source or world, so a later call never replaces
    // it.
    if (!scripts->find(name).isEmpty()) {
        return;
    }
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(QString::fromUtf8(source));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(runsOnSubFrames);
    scripts->insert(script);
}

}  // namespace quillane::platform

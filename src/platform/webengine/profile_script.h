#pragma once

#include <QString>
#include <QWebEngineScript>

class QWebEngineProfile;

namespace quillane::platform {

// Puts a script into every document of the profile's pages as it is created, once per profile
// (a script of that name already there is kept).
void InsertProfileScriptOnce(QWebEngineProfile* profile, const QString& name, const char* source,
                             QWebEngineScript::ScriptWorldId world, bool runsOnSubFrames);

}  // namespace quillane::platform

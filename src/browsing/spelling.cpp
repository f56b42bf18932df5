// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/spelling.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace halvorn {

// Finds the folder that holds a language's .bdic file and says whether the engine has to be told
// of it. A folder from the environment settles the matter alone: without the file there, the
// answer is nothing and the other folders are not tried. Otherwise the first of three candidates
// that holds the file wins.
std::optional<SpellingDictionaryFolder> spellingDictionaryFolder(const QString &language,
    const QString &applicationFolder, const QString &qtDataFolder, const QString &fromEnvironment)
{
    const auto holds = [&](const QString &folder) {
        return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(language + u".bdic"_s)).isFile();
    };
    if (!fromEnvironment.isEmpty()) {
        if (holds(fromEnvironment))
            return SpellingDictionaryFolder {fromEnvironment, false};
        return std::nullopt;
    }
    // An empty folder would be the working folder, where nobody looks.
    const auto inside = [](const QString &base, const QString &path) {
        // cleanPath folds the "..": an application folder of /opt/halvorn/bin gives
        // /opt/halvorn/share/halvorn/qtwebengine_dictionaries for the last candidate.
        return base.isEmpty() ? QString() : QDir::cleanPath(QDir(base).filePath(path));
    };
    const QString dictionaries = u"qtwebengine_dictionaries"_s;
    for (const QString &folder : {inside(applicationFolder, dictionaries), inside(qtDataFolder, dictionaries),
             inside(applicationFolder, u"../share/halvorn/"_s + dictionaries)}) {
        if (holds(folder))
            return SpellingDictionaryFolder {folder, true};
    }
    return std::nullopt;
}

} // namespace halvorn

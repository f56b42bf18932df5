// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QString>

#include <optional>

namespace halvorn {

// The language pages are spell checked in: the application's locale.
inline constexpr QStringView spellingLanguage = u"en-US";

// The folder of the engine's dictionaries (`<language>.bdic` files), and
// whether the engine must be told it (QTWEBENGINE_DICTIONARIES_PATH).
struct SpellingDictionaryFolder
{
    QString path;
    bool tellEngine = false;

    friend bool operator==(const SpellingDictionaryFolder &, const SpellingDictionaryFolder &) = default;
};

// Where the engine will find the dictionary for `language`, or nothing when
// it is nowhere. The engine looks only in the folder that the environment
// names, when it names one (`fromEnvironment`); otherwise Halvorn looks in
// `qtwebengine_dictionaries` beside the executable (a build tree), in Qt's
// data folder (`qtDataFolder`) and under share/halvorn beside the
// executable's bin/ (where its package installs it), and names the folder it
// found to the engine: a distribution's engine may look elsewhere by itself
// (Debian 13's looks in /usr/share/hunspell-bdic, whose files are named
// en_US.bdic, and not beside the executable).
std::optional<SpellingDictionaryFolder> spellingDictionaryFolder(const QString &language,
    const QString &applicationFolder, const QString &qtDataFolder, const QString &fromEnvironment);

} // namespace halvorn

// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginecommandline.h"

#include "base/logging.h"
#include "engine/qtwebengine/qtwebengineversion.h"

#include <QtGlobal>

#include <algorithm>

namespace halvorn {
namespace {

// Builds the switches the engine starts with and puts them where it will read them.
// prepareEngineCommandLine() settles whether sites run apart, reads the environment variable and
// hands both to engineCommandLine(), which changes nothing outside itself and returns either
// arguments or a new value for the variable, never both.
const QByteArray disableFeatures = QByteArrayLiteral("--disable-features=");

// Whether the list switch `name` ("--enable-features=" and the like) among
// `switches` names `feature`.
bool listsFeature(const QList<QByteArray> &switches, const QByteArray &name, const QByteArray &feature)
{
    return std::any_of(switches.cbegin(), switches.cend(), [&](const QByteArray &item) {
        // Compares whole names between commas, so a longer feature name that merely contains
        // `feature` does not count.
        return item.startsWith(name) && item.mid(name.size()).split(',').contains(feature);
    });
}

} // namespace

EngineCommandLine engineCommandLine(const std::optional<QByteArray> &userFlags, bool sitesApart)
{
    // The engine splits the variable at spaces.
    QList<QByteArray> userSwitches = userFlags ? userFlags->simplified().split(' ') : QList<QByteArray> {};
    // An empty text splits into one empty item, which is no switch.
    userSwitches.removeAll(QByteArray());
    QList<QByteArray> switches {QByteArrayLiteral("--no-unsandboxed-zygote")};
    // Kept out of `switches`, since its place depends on whether the user already has a list for
    // it to join.
    QByteArray disabledFeature;
    if (sitesApart && !userSwitches.contains(QByteArrayLiteral("--disable-site-isolation-trials"))) {
        switches.append(QByteArrayLiteral("--site-per-process"));
        const QByteArray spareRenderer = QByteArrayLiteral("SpareRendererForSitePerProcess");
        if (!listsFeature(userSwitches, QByteArrayLiteral("--enable-features="), spareRenderer)
            && !listsFeature(userSwitches, disableFeatures, spareRenderer))
            disabledFeature = spareRenderer;
    }
    // A variable set to an empty text still counts as set, and then gets the switches itself.
    if (!userFlags) {
        QList<QByteArray> arguments {QByteArrayLiteral("--webEngineArgs")};
        arguments += switches;
        if (!disabledFeature.isEmpty())
            arguments.append(disableFeatures + disabledFeature);
        return {arguments, std::nullopt};
    }

    // The engine takes the last of a switch given twice: a feature to turn
    // off joins the user's last list. The user's text stays as it is.
    QByteArray flags = userFlags->trimmed();
    if (!disabledFeature.isEmpty()) {
        const qsizetype userList = flags.lastIndexOf(disableFeatures);
        // A match counts only at the very start or after a space; inside another word it is not a
        // switch of its own.
        if (userList < 0 || (userList > 0 && flags.at(userList - 1) != ' ')) {
            switches.append(disableFeatures + disabledFeature);
        } else {
            const qsizetype listEnd = flags.indexOf(' ', userList);
            const qsizetype at = listEnd < 0 ? flags.size() : listEnd;
            // With "--disable-features=A --foo" the list's names start at 19 and end at 20, so a
            // comma goes before the new name. For an empty list both are 19, and the name follows
            // the equals sign directly.
            flags.insert(at, (at > userList + disableFeatures.size() ? "," : "") + disabledFeature);
        }
    }
    for (const QByteArray &item : std::as_const(switches)) {
        if (userSwitches.contains(item))
            continue;
        if (!flags.isEmpty())
            flags += ' ';
        flags += item;
    }
    return {{}, flags};
}

QList<QByteArray> prepareEngineCommandLine(const std::function<bool()> &assistiveTechnologyListening)
{
    const char *const variable = "QTWEBENGINE_CHROMIUM_FLAGS";
    const bool sitesApart
        = !HALVORN_ENGINE_HIDES_FRAMES_APART_FROM_ASSISTIVE_TECHNOLOGY || !assistiveTechnologyListening();
    if (!sitesApart)
        qCInfo(lcStartup,
            "sites share renderers: an assistive technology listens, and this engine would not "
            "let it read frames of other sites run apart");
    const EngineCommandLine commandLine = engineCommandLine(
        qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt, sitesApart);
    // No value means the variable was not set. It stays unset, since setting it would make the
    // engine ignore the arguments.
    if (commandLine.chromiumFlags)
        qputenv(variable, *commandLine.chromiumFlags);
    return commandLine.arguments;
}

} // namespace halvorn

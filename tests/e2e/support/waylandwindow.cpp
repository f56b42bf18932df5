// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "e2e/support/waylandwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QUuid>

#include <functional>

namespace halvorn::e2e::wayland {
namespace {

// Queries and drives a sway compositor through the swaymsg tool. For window questions, tree()
// parses the JSON that the tool prints and findNode() searches it; a call without usable output
// becomes an empty object, which focusedProcess() reads as 0. launchToken() instead has the
// compositor run a shell command and polls for the file it leaves. This limit, in milliseconds,
// bounds each tool run and, separately, the wait for that file.
constexpr int patience = 10000;

QByteArray run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(patience);
    // A program that could not be started also counts as not finished, so `ok` is true only after
    // a normal exit with code 0.
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

QByteArray swaymsg(const QStringList &arguments, bool *ok = nullptr)
{
    return run(QStringLiteral("swaymsg"), arguments, ok);
}

// The first node of the compositor's tree that `matches`, depth first.
QJsonObject findNode(const QJsonObject &node, const std::function<bool(const QJsonObject &)> &matches)
{
    if (matches(node))
        return node;
    for (const char *children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(QLatin1StringView(children)).toArray()) {
            // An empty object stands for "not found", so the search goes on with the next child.
            if (QJsonObject found = findNode(child.toObject(), matches); !found.isEmpty())
                return found;
        }
    }
    return {};
}

QJsonObject tree()
{
    return QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")})).object();
}

} // namespace

bool active()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("SWAYSOCK");
}

bool compositorRunning()
{
    bool ok = false;
    swaymsg({QStringLiteral("-t"), QStringLiteral("get_version")}, &ok);
    return ok;
}

qint64 focusedProcess()
{
    // The focused node can be one without a process, such as an empty workspace, so a "pid" is
    // required as well. With no match, the missing value reads as 0.
    const QJsonObject focused = findNode(
        tree(), [](const QJsonObject &node) { return node.value(u"focused").toBool() && node.contains(u"pid"); });
    return focused.value(u"pid").toInteger();
}

QString launchToken()
{
    // sway puts a token in what it starts, as launchers do; the command
    // runs as the compositor's user, in its runtime folder, and moves the
    // file into place once it is written.
    const QString name = QStringLiteral("token-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    bool ok = false;
    swaymsg(
        {QStringLiteral("exec"),
            QStringLiteral("cd \"$XDG_RUNTIME_DIR\" && printf %s \"$XDG_ACTIVATION_TOKEN\" > %1.part && mv %1.part %1")
                .arg(name)},
        &ok);
    // The folder is taken from WAYLAND_DISPLAY, which must therefore hold a full path:
    // "/tmp/s/wayland-1" leads to a token file in "/tmp/s".
    const QString file = QFileInfo(qEnvironmentVariable("WAYLAND_DISPLAY")).dir().filePath(name);
    // Up to 200 checks, 50 ms apart; none when swaymsg failed. A file that never appears ends as
    // an empty token below.
    for (int waited = 0; ok && waited < patience && !QFile::exists(file); waited += 50)
        QThread::msleep(50);
    QFile token(file);
    return token.open(QIODevice::ReadOnly) ? QString::fromLatin1(token.readAll()) : QString();
}

} // namespace halvorn::e2e::wayland

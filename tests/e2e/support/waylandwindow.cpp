// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "e2e/support/waylandwindow.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QThread>
#include <QUuid>

#include <functional>

namespace halvorn::e2e::wayland {
namespace {

constexpr int patience = 10000;

QByteArray run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(patience);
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
            if (QJsonObject found = findNode(child.toObject(), matches); !found.isEmpty())
                return found;
        }
    }
    return {};
}

QJsonObject windowOf(qint64 pid)
{
    const QJsonObject tree
        = QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")})).object();
    return findNode(tree, [pid](const QJsonObject &node) { return node.value(u"pid").toInteger() == pid; });
}

// Where the window's content is on the output, in the output's pixels.
QRect contentOf(const QJsonObject &window)
{
    const QJsonObject rect = window.value(u"rect").toObject();
    const QJsonObject content = window.value(u"window_rect").toObject();
    return {rect.value(u"x").toInt() + content.value(u"x").toInt(),
        rect.value(u"y").toInt() + content.value(u"y").toInt(), content.value(u"width").toInt(),
        content.value(u"height").toInt()};
}

bool focus(qint64 pid)
{
    bool ok = false;
    swaymsg({QStringLiteral("[pid=%1] focus").arg(pid)}, &ok);
    return ok;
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
    const QJsonObject tree
        = QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")})).object();
    const QJsonObject focused = findNode(
        tree, [](const QJsonObject &node) { return node.value(u"focused").toBool() && node.contains(u"pid"); });
    return focused.value(u"pid").toInteger();
}

QImage grabWindow(qint64 pid)
{
    const QJsonObject window = windowOf(pid);
    if (window.isEmpty())
        return {};
    const QRect content = contentOf(window);
    const QByteArray png = run(QStringLiteral("grim"),
        {QStringLiteral("-g"),
            QStringLiteral("%1,%2 %3x%4").arg(content.x()).arg(content.y()).arg(content.width()).arg(content.height()),
            QStringLiteral("-")});
    return QImage::fromData(png, "PNG");
}

std::optional<unsigned long> windowPixel(qint64 pid, int x, int fromBottom)
{
    const QImage image = grabWindow(pid);
    const int y = image.height() - 1 - fromBottom;
    if (image.isNull() || x < 0 || x >= image.width() || y < 0)
        return std::nullopt;
    return image.pixel(x, y) & 0xffffffu;
}

bool pressKey(qint64 pid, const char *keyName)
{
    if (!focus(pid))
        return false;
    // "Control+Shift+Tab": modifiers held around the key.
    QStringList parts = QString::fromLatin1(keyName).split(u'+');
    const QString key = parts.takeLast();
    QStringList arguments;
    for (const QString &modifier : std::as_const(parts))
        arguments << QStringLiteral("-M") << (modifier == u"Control" ? QStringLiteral("ctrl") : modifier.toLower());
    arguments << QStringLiteral("-k") << key;
    for (auto it = parts.crbegin(); it != parts.crend(); ++it)
        arguments << QStringLiteral("-m") << (*it == u"Control" ? QStringLiteral("ctrl") : it->toLower());
    bool ok = false;
    run(QStringLiteral("wtype"), arguments, &ok);
    return ok;
}

bool requestWindowClose(qint64 pid)
{
    bool ok = false;
    swaymsg({QStringLiteral("[pid=%1] kill").arg(pid)}, &ok);
    return ok;
}

QString launchToken()
{
    // sway puts a token in what it starts, as launchers do; the command
    // runs as the compositor's user, in its runtime folder.
    const QString name = QStringLiteral("token-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    bool ok = false;
    swaymsg({QStringLiteral("exec"),
                QStringLiteral("printf %s \"$XDG_ACTIVATION_TOKEN\" > \"$XDG_RUNTIME_DIR/%1\"").arg(name)},
        &ok);
    const QString file = QFileInfo(qEnvironmentVariable("WAYLAND_DISPLAY")).dir().filePath(name);
    for (int waited = 0; ok && waited < patience && !QFile::exists(file); waited += 50)
        QThread::msleep(50);
    QThread::msleep(100); // written whole
    QFile token(file);
    return token.open(QIODevice::ReadOnly) ? QString::fromLatin1(token.readAll()) : QString();
}

} // namespace halvorn::e2e::wayland

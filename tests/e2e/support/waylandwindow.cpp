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
#include <QRect>
#include <QSize>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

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

// Every node of the tree that `matches`.
void collectNodes(
    const QJsonObject &node, const std::function<bool(const QJsonObject &)> &matches, QList<QJsonObject> &found)
{
    if (matches(node))
        found.append(node);
    for (const char *children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(QLatin1StringView(children)).toArray())
            collectNodes(child.toObject(), matches, found);
    }
}

QJsonObject windowNode(unsigned long window)
{
    return findNode(tree(), [window](const QJsonObject &node) {
        return node.contains(u"pid") && node.value(u"id").toInteger() == qint64(window);
    });
}

QRect rectOf(const QJsonObject &object)
{
    return {object.value(u"x").toInt(), object.value(u"y").toInt(), object.value(u"width").toInt(),
        object.value(u"height").toInt()};
}

// Where the window's own surface is in the layout: its container less
// borders, which the test session has none of.
QRect surfaceRect(unsigned long window)
{
    const QJsonObject node = windowNode(window);
    const QRect container = rectOf(node.value(u"rect").toObject());
    const QRect inner = rectOf(node.value(u"window_rect").toObject());
    return inner.translated(container.topLeft());
}

// The size of the whole layout, which the pointer's absolute moves span.
QSize layoutSize()
{
    QRect layout;
    for (const QJsonValue output :
        QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_outputs")})).array()) {
        if (output.toObject().value(u"active").toBool())
            layout |= rectOf(output.toObject().value(u"rect").toObject());
    }
    return layout.size();
}

bool swayCommand(const QString &criteria, const QString &command)
{
    bool ok = false;
    const QByteArray reply = swaymsg({criteria + u' ' + command}, &ok);
    const QJsonArray results = QJsonDocument::fromJson(reply).array();
    return ok && !results.isEmpty() && std::all_of(results.begin(), results.end(), [](const QJsonValue &result) {
        return result.toObject().value(u"success").toBool();
    });
}

// The test's one pointer, kept for the run: a seat that loses its last
// pointer takes it from every window, and one that gains it again sends
// fresh enters.
QProcess *pointer()
{
    static std::unique_ptr<QProcess> process;
    if (process && process->state() == QProcess::Running)
        return process.get();
    process = std::make_unique<QProcess>();
    process->start(QStringLiteral(HALVORN_E2E_POINTER), {});
    return process->waitForStarted(patience) ? process.get() : nullptr;
}

// A keyboard held in the seat for the run, for the same reason: wtype's
// keyboard comes and goes with each call, and a window that gets the seat's
// keyboard only as a key comes loses that key.
bool holdKeyboard()
{
    static std::unique_ptr<QProcess> process;
    if (process && process->state() == QProcess::Running)
        return true;
    process = std::make_unique<QProcess>();
    process->start(QStringLiteral("wtype"), {QStringLiteral("-s"), QString::number(std::numeric_limits<int>::max())});
    if (!process->waitForStarted(patience))
        return false;
    // Until the compositor has it: nothing tells, so a moment.
    QThread::msleep(300);
    return true;
}

bool tellPointer(const QByteArray &line)
{
    QProcess *process = pointer();
    if (!process || process->write(line + '\n') < 0)
        return false;
    while (!process->canReadLine()) {
        if (!process->waitForReadyRead(patience))
            return false;
    }
    return process->readLine().trimmed() == "ok";
}

// Moves the pointer to `point` of the output layout, `layout` large.
bool movePointer(QPoint point, QSize layout)
{
    return tellPointer(QStringLiteral("move %1 %2 %3 %4")
                           .arg(point.x())
                           .arg(point.y())
                           .arg(layout.width())
                           .arg(layout.height())
                           .toLatin1());
}

// A Linux button code for X's numbering of mouse buttons.
unsigned int linuxButton(unsigned int xButton)
{
    switch (xButton) {
    case 1:
        return 0x110; // BTN_LEFT
    case 2:
        return 0x112; // BTN_MIDDLE
    case 3:
        return 0x111; // BTN_RIGHT
    case 8:
        return 0x113; // BTN_SIDE, back
    case 9:
        return 0x114; // BTN_EXTRA, forward
    default:
        return 0;
    }
}

// Gives the keyboard to a window of `pid` unless one has it already.
bool focusProcess(qint64 pid)
{
    const QList<unsigned long> windows = toplevels(pid);
    if (windows.isEmpty() || !plugInKeyboardAndMouse())
        return false;
    if (windows.contains(focusedToplevel()))
        return true;
    if (!focus(windows.first()))
        return false;
    for (int waited = 0; waited < patience; waited += 50) {
        if (focusedToplevel() == windows.first()) {
            // The client hears of the focus after the compositor's tree.
            QThread::msleep(100);
            return true;
        }
        QThread::msleep(50);
    }
    return false;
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

bool plugInKeyboardAndMouse()
{
    static bool plugged = false;
    if (plugged)
        return holdKeyboard() && pointer();
    // Once the pointer has moved, the compositor has it; then windows hear
    // of it before the first click.
    const QSize layout = layoutSize();
    plugged = holdKeyboard() && !layout.isEmpty() && movePointer(QPoint(0, 0), layout);
    QThread::msleep(300);
    return plugged;
}

QList<unsigned long> toplevels(qint64 pid)
{
    QList<QJsonObject> nodes;
    collectNodes(
        tree(), [pid](const QJsonObject &node) { return node.value(u"pid").toInteger() == pid; }, nodes);
    QList<unsigned long> windows;
    for (const QJsonObject &node : std::as_const(nodes))
        windows.append(node.value(u"id").toInteger());
    std::sort(windows.begin(), windows.end());
    return windows;
}

unsigned long focusedToplevel()
{
    const QJsonObject focused = findNode(
        tree(), [](const QJsonObject &node) { return node.value(u"focused").toBool() && node.contains(u"pid"); });
    return focused.value(u"id").toInteger();
}

bool focus(unsigned long window)
{
    return swayCommand(QStringLiteral("[con_id=%1]").arg(window), QStringLiteral("focus"));
}

bool close(unsigned long window)
{
    return swayCommand(QStringLiteral("[con_id=%1]").arg(window), QStringLiteral("kill"));
}

bool closeAllOf(qint64 pid)
{
    return swayCommand(QStringLiteral("[pid=%1]").arg(pid), QStringLiteral("kill"));
}

QImage grab(unsigned long window)
{
    const QRect where = surfaceRect(window);
    if (where.isEmpty())
        return {};
    bool ok = false;
    const QByteArray png = run(QStringLiteral("grim"),
        {QStringLiteral("-g"),
            QStringLiteral("%1,%2 %3x%4").arg(where.x()).arg(where.y()).arg(where.width()).arg(where.height()),
            QStringLiteral("-")},
        &ok);
    return ok ? QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32) : QImage();
}

QString appId(unsigned long window)
{
    return windowNode(window).value(u"app_id").toString();
}

bool keyboardPress(const QString &keys)
{
    QStringList arguments;
    for (const QString &chord : keys.split(u' ', Qt::SkipEmptyParts)) {
        QStringList parts = chord.split(u'+');
        const QString key = parts.takeLast();
        if (!arguments.isEmpty())
            arguments << QStringLiteral("-s") << QStringLiteral("50");
        for (const QString &modifier : std::as_const(parts))
            arguments << QStringLiteral("-M") << modifier.toLower();
        arguments << QStringLiteral("-k") << key;
        for (auto modifier = parts.crbegin(); modifier != parts.crend(); ++modifier)
            arguments << QStringLiteral("-m") << modifier->toLower();
    }
    bool ok = false;
    if (holdKeyboard())
        run(QStringLiteral("wtype"), arguments, &ok);
    return ok;
}

bool keyboardType(const QString &text)
{
    bool ok = false;
    if (holdKeyboard())
        run(QStringLiteral("wtype"), {QStringLiteral("-d"), QStringLiteral("50"), text}, &ok);
    return ok;
}

bool pressKey(qint64 pid, const char *keyName)
{
    QString chord = QString::fromLatin1(keyName);
    chord.replace(QStringLiteral("Control+"), QStringLiteral("ctrl+"))
        .replace(QStringLiteral("Shift+"), QStringLiteral("shift+"))
        .replace(QStringLiteral("Alt+"), QStringLiteral("alt+"));
    return focusProcess(pid) && keyboardPress(chord);
}

bool click(unsigned long window, unsigned int button, int x, int y)
{
    const QRect where = surfaceRect(window);
    const QSize layout = layoutSize();
    const unsigned int code = linuxButton(button);
    if (!where.contains(where.topLeft() + QPoint(x, y)) || layout.isEmpty() || code == 0 || !plugInKeyboardAndMouse())
        return false;
    // The compositor draws the cursor into the output that grim reads, where
    // X11's pictures of a window never show it. Once clicked, it rests on
    // the window's bottom-left pixel: still in this window, whose focus it
    // keeps, and with its image below the screen's bottom edge, which every
    // tiled window reaches.
    return movePointer(where.topLeft() + QPoint(x, y), layout) && tellPointer("press " + QByteArray::number(code))
        && tellPointer("release " + QByteArray::number(code)) && movePointer(where.bottomLeft(), layout);
}

bool drag(unsigned long source, QPoint from, unsigned long target, QPoint to)
{
    const QRect sourceRect = surfaceRect(source), targetRect = surfaceRect(target);
    const QSize layout = layoutSize();
    const QPoint start = sourceRect.topLeft() + from, end = targetRect.topLeft() + to;
    if (!sourceRect.contains(start) || !targetRect.contains(end) || layout.isEmpty() || !plugInKeyboardAndMouse())
        return false;
    const auto moveTo = [&layout](QPoint point) { return movePointer(point, layout); };
    const QByteArray button = QByteArray::number(linuxButton(1));
    if (!moveTo(start) || !tellPointer("press " + button))
        return false;
    // The source starts its drag once it has the press; motion before that
    // is its own.
    QThread::msleep(300);
    constexpr int steps = 10;
    for (int step = 1; step <= steps; ++step) {
        if (!moveTo(start + (end - start) * step / steps))
            return false;
        QThread::msleep(50);
    }
    // A target says whether it takes the drop only after it has seen the
    // drag move over it; a release before that drops nothing.
    for (const QPoint wiggle : {QPoint(1, 0), QPoint(0, 1), QPoint(0, 0)}) {
        if (!moveTo(end + wiggle))
            return false;
        QThread::msleep(200);
    }
    return tellPointer("release " + button);
}

} // namespace halvorn::e2e::wayland

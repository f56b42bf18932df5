// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/rendererprocesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace halvorn {

std::optional<RendererReading> readRenderer(qint64 pid)
{
    // statm: the size, then what is resident, in pages; stat: after the
    // name in parentheses (which may hold either), the state, then from the
    // 12th field on the user and system time in clock ticks.
    QFile statm(u"/proc/%1/statm"_s.arg(pid));
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!statm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> memory = statm.readAll().split(' ');
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool residentRead = false;
    bool userRead = false;
    bool systemRead = false;
    const qint64 pages = memory.value(1).toLongLong(&residentRead);
    const qint64 ticks = fields.value(11).toLongLong(&userRead) + fields.value(12).toLongLong(&systemRead);
    if (!residentRead || !userRead || !systemRead)
        return std::nullopt;
    return RendererReading {
        pid, pages * sysconf(_SC_PAGESIZE), std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK))};
}

std::optional<QList<qint64>> listRenderers()
{
    // The engine's zygote forks the renderers: they are the application's
    // descendants, not its children. Renderers fork nothing, and hold most
    // of the threads whose children would be read.
    QList<qint64> renderers;
    QList<qint64> processes {QCoreApplication::applicationPid()};
    while (!processes.isEmpty()) {
        const qint64 process = processes.takeLast();
        QFile commandLine(u"/proc/%1/cmdline"_s.arg(process));
        if (process != QCoreApplication::applicationPid() && commandLine.open(QIODevice::ReadOnly)
            && commandLine.readAll().contains("--type=renderer")) {
            renderers.append(process);
            continue;
        }
        const QString tasks = u"/proc/%1/task"_s.arg(process);
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks + u'/' + task + u"/children"_s);
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &child : children.readAll().split(' ')) {
                if (const qint64 pid = child.trimmed().toLongLong(); pid > 0)
                    processes.append(pid);
            }
        }
    }
    return renderers;
}

} // namespace halvorn

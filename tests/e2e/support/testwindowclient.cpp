// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Another application's window for the end-to-end tests: a plain window that
// stays until it is killed. With `--drag-file <path>` it is a file manager's
// window instead: a press on it starts dragging that file, offered as a file
// manager offers one (text/uri-list with its file:// URL), and each drag's
// end is printed on standard output ("dropped: copy", "dropped: none").

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QUrl>

#include <cstdio>
#include <utility>

namespace {

class PlainWindow : public QRasterWindow
{
public:
    explicit PlainWindow(QString draggedFile)
        : m_draggedFile(std::move(draggedFile))
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0x20, 0x40, 0x80));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (m_draggedFile.isEmpty() || event->button() != Qt::LeftButton)
            return;
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_draggedFile)});
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        std::printf("dragging\n");
        std::fflush(stdout);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        const char *name = action == Qt::CopyAction ? "copy"
            : action == Qt::MoveAction              ? "move"
            : action == Qt::LinkAction              ? "link"
                                                    : "none";
        std::printf("dropped: %s\n", name);
        std::fflush(stdout);
    }

private:
    QString m_draggedFile;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--drag-file"));
    PlainWindow window(option > 0 ? arguments.value(option + 1) : QString());
    window.setTitle(QStringLiteral("Another application"));
    window.resize(200, 200);
    window.show();
    return QGuiApplication::exec();
}

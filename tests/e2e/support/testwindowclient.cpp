// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Another application's window for the end-to-end tests on Wayland: a plain
// window that stays until it is killed.

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class PlainWindow : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0x20, 0x40, 0x80));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    PlainWindow window;
    window.setTitle(QStringLiteral("Another application"));
    window.resize(200, 200);
    window.show();
    return QGuiApplication::exec();
}

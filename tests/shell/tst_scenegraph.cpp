// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/scenegraph.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// Which OpenGL renderers are the CPU drawing: only those get the software
// scene graph; every GPU keeps the hardware path.
class TstSceneGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recognisesSoftwareRasterisers_data()
    {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");

        QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("Mesa's classic software") << QByteArray("Software Rasterizer") << true;
        QTest::newRow("SwiftShader") << QByteArray("Google SwiftShader") << true;
        QTest::newRow("Windows' own") << QByteArray("GDI Generic") << true;
        QTest::newRow("AMD, built with LLVM")
            << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)") << false;
        QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        QTest::newRow("VMware's virtual GPU") << QByteArray("SVGA3D; build: RELEASE; LLVM;") << false;
        QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce RTX 3060/PCIe/SSE2") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void recognisesSoftwareRasterisers()
    {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(halvorn::isSoftwareRasteriser(renderer), software);
    }

    // Whatever OpenGL the display has is read, whether or not the engine
    // asked the application for a context to share: a choice made without
    // it would give a GPU the software path.
    void choosesByTheDisplaysOwnRenderer()
    {
        QOpenGLContext context;
        QOffscreenSurface surface;
        surface.create();
        if (!context.create() || !context.makeCurrent(&surface))
            QSKIP("OpenGL cannot draw on this display");
        const QByteArray renderer(reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER)));
        context.doneCurrent();
        QVERIFY(!renderer.isEmpty());

        QCOMPARE(halvorn::openGLRenderer(), renderer);
        halvorn::chooseSceneGraph();
        QCOMPARE(QQuickWindow::sceneGraphBackend() == u"software", halvorn::isSoftwareRasteriser(renderer));
    }
};

// The application's own order: the engine first, then the application.
int main(int argc, char *argv[])
{
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    TstSceneGraph test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scenegraph.moc"

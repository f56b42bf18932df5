// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/scenegraph.h"

#include "base/logging.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace halvorn {

// Decides whether Qt Quick draws in software, by matching the OpenGL renderer's name against known
// CPU rasterisers. chooseSceneGraph() reads that name from the shared context and overrides the
// graphics API only for a match or when no context is usable.
bool isSoftwareRasteriser(QByteArrayView renderer)
{
    // The names below are lower case, so "SwiftShader" matches only after this conversion.
    const QByteArray name = renderer.toByteArray().toLower();
    for (const char *software :
        {"llvmpipe", "softpipe", "software rasterizer", "swiftshader", "gdi generic", "apple software renderer"}) {
        if (name.contains(software))
            return true;
    }
    // An unknown or empty name counts as hardware.
    return false;
}

void chooseSceneGraph()
{
    // The context that the application made for sharing tells which OpenGL
    // this machine has, without making another one.
    bool software = true;
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    QOffscreenSurface surface;
    surface.create();
    if (shared && shared->isValid() && shared->makeCurrent(&surface)) {
        const auto *renderer = reinterpret_cast<const char *>(shared->functions()->glGetString(GL_RENDERER));
        software = isSoftwareRasteriser(renderer);
        // Releases the context before the local surface it is current on is destroyed.
        shared->doneCurrent();
        qCDebug(lcStartup) << "OpenGL renderer:" << renderer;
    } else {
        qCDebug(lcStartup) << "no usable OpenGL context";
    }
    qCDebug(lcStartup) << (software ? "software scene graph" : "hardware scene graph");
    if (software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace halvorn

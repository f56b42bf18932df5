// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/scenegraph.h"

#include "base/logging.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

#include <memory>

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

QByteArray openGLRenderer()
{
    // The context that the application made for sharing names the renderer
    // without making another context. Qt WebEngine 6.10 no longer asks for
    // that one, and then a context of its own has to name it.
    QOpenGLContext *context = QOpenGLContext::globalShareContext();
    std::unique_ptr<QOpenGLContext> ownContext;
    if (!context || !context->isValid()) {
        ownContext = std::make_unique<QOpenGLContext>();
        context = ownContext->create() ? ownContext.get() : nullptr;
    }
    QOffscreenSurface surface;
    surface.create();
    if (!context || !context->makeCurrent(&surface))
        return {};
    QByteArray renderer(reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER)));
    context->doneCurrent();
    return renderer;
}

void chooseSceneGraph()
{
    const QByteArray renderer = openGLRenderer();
    // Without a usable OpenGL there is nothing for the hardware path to draw with.
    const bool software = renderer.isEmpty() || isSoftwareRasteriser(renderer);
    if (renderer.isEmpty())
        qCDebug(lcStartup) << "no usable OpenGL context";
    else
        qCDebug(lcStartup) << "OpenGL renderer:" << renderer;
    qCDebug(lcStartup) << (software ? "software scene graph" : "hardware scene graph");
    if (software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace halvorn

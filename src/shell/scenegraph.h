// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace halvorn {

// Whether an OpenGL renderer string names a rasteriser that runs on the CPU
// (Mesa's llvmpipe and softpipe, SwiftShader, Windows' GDI Generic...).
bool isSoftwareRasteriser(QByteArrayView renderer);

// The renderer of this machine's OpenGL, as the driver names it; empty
// where OpenGL cannot draw. Needs the application object.
QByteArray openGLRenderer();

// Qt Quick draws through OpenGL by default. Where OpenGL itself runs on the
// CPU, that start costs far more than it gives: Qt Quick's software scene
// graph then draws the window and the web engine composites in software.
// With a GPU the hardware path stays. Needs the application object, and
// must run before the first window is made.
void chooseSceneGraph();

} // namespace halvorn

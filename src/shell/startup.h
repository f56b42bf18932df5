// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "shell/hostwindow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <thread>

class QQmlEngine;

namespace halvorn {

// One outside component's desktop implementation, and how to make it current.
struct Registration
{
    QString implementationName;
    std::function<void()> install; // may throw
};

// File selector, web view, image picker: the order in which they register.
QList<Registration> desktopRegistrations(QQmlEngine &engine);

// Installs each implementation in turn. A failure writes one console line
// naming the implementation and start-up goes on with the next one.
void registerPlatformImplementations(const QList<Registration> &registrations);

// Starts connecting to the session bus on a thread of its own, so that the
// window is made meanwhile; the services below take the connection made.
// Joins when it goes.
std::jthread connectSessionBusAhead();

// Starts reading the system's font list on a thread of its own: the app
// bar's title is the first text, and the window's first frame would wait
// for the list. Joins when it goes.
std::jthread readFontsAhead();

// Makes this desktop's runtime-permission service the current one.
void installPermissionService();

// Makes this desktop's notification service the current one.
void installNotificationService();

// Process-wide settings that must be made before the application object
// exists: the web engine's start, the Controls style, the application name
// and the desktop file name (the application id) by which desktops match the
// window to its launcher, and no auto-launched session bus. Returns the
// arguments for the application object: `programName`, then Halvorn's
// switches for the engine (where the engine reads them), nothing else.
QList<QByteArray> prepareToolkit(const QByteArray &programName);

// Hands the root, MyApp, to the window on the next turn of the event loop
// and returns at once; the first frame follows as soon as it can.
void launchMyApp(HostWindow &window);

// Where MyApp comes from, for every window with the home screen.
QUrl myAppUrl();

} // namespace halvorn

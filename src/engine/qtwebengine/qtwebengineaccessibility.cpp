// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebengineaccessibility.h"

#include "engine/qtwebengine/qtwebengineversion.h"

#include <QAccessible>
#include <QByteArray>
#include <QList>
#include <QQuickItem>
#include <QtGlobal>

namespace halvorn {
#if HALVORN_ENGINE_HAS_ACCESSIBLE_OBJECTS_APART
namespace {

// Every object in the page below `object`, its documents included.
void collectPage(QAccessibleInterface *object, bool inPage, QList<QAccessible::Id> &ids)
{
    inPage = inPage || object->role() == QAccessible::WebDocument;
    if (inPage)
        ids.append(QAccessible::uniqueId(object));
    for (int index = 0, count = object->childCount(); index < count; ++index) {
        if (QAccessibleInterface *child = object->child(index))
            collectPage(child, inPage, ids);
    }
}

} // namespace
#endif

void exposePagesToAssistiveTechnology()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", QByteArrayLiteral("1"));
#endif
}

void forgetDeadPage(QQuickItem &view)
{
    if (!QAccessible::isActive())
        return;
#if HALVORN_ENGINE_HAS_ACCESSIBLE_OBJECTS_APART
    QAccessibleInterface *viewObject = QAccessible::queryAccessibleInterface(&view);
    if (!viewObject)
        return;
    // Deleting them through the cache is what the engine does itself when
    // their QObject goes: each lets go of its node, which the engine deletes
    // later without it.
    QList<QAccessible::Id> ids;
    collectPage(viewObject, false, ids);
    for (const QAccessible::Id id : std::as_const(ids))
        QAccessible::deleteAccessibleInterface(id);
#else
    // The objects are the engine's nodes, which go only with the dead frame.
    // Starting to load the page again swaps the frame for a live one at once;
    // stopped straight away, the page that crashed does not load, and a
    // page that kills its renderer as it loads still waits for the user.
    QMetaObject::invokeMethod(&view, "reload");
    QMetaObject::invokeMethod(&view, "stop");
#endif
}

void QtWebEngineAccessibility::forgetDeadPage(QQuickItem *view) const
{
    if (view)
        halvorn::forgetDeadPage(*view);
}

} // namespace halvorn

// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace halvorn {

struct DesktopNotification
{
    QString title;
    QString body;
    QImage icon; // null: none
};

// The desktop's notification service. The caller names each notification
// with an id of its own; every answer comes back as a signal with that id.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Shows `notification`, then emits shown(id), or failed(id) when the
    // desktop has no notification service or it refused.
    virtual void show(quint64 id, const DesktopNotification &notification) = 0;
    // Takes the notification off the desktop; emits nothing.
    virtual void close(quint64 id) = 0;

    // The service in use; null until the host installs one.
    static DesktopNotifications *current();
    // Throws std::invalid_argument for an empty service.
    static void setCurrent(std::unique_ptr<DesktopNotifications> service);

Q_SIGNALS:
    void shown(quint64 id);
    void failed(quint64 id);
    // The user clicked the notification; `activationToken` is the desktop's
    // token for bringing a window to the front with, when it gave one.
    void activated(quint64 id, const QString &activationToken);
    // The user or the desktop dismissed it.
    void dismissed(quint64 id);
};

} // namespace halvorn

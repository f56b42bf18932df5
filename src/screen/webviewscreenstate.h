// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "screen/embeddedwebview.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The behaviour behind WebViewScreen, and used by nothing else. Its first
// set-up starts the device permission request without waiting for it; each
// build describes the web view afresh.
class WebViewScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE halvorn::WebViewCreation webViewCreation() const;

    void classBegin() override;
    void componentComplete() override { }
};

} // namespace halvorn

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
// build describes the web view afresh. A screen made while another one
// lives (a second window of the same page) asks nothing: asking belongs to
// starting the application, and the first screen has asked already.
class WebViewScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    explicit WebViewScreenState(QObject *parent = nullptr);
    ~WebViewScreenState() override;
    WebViewScreenState(const WebViewScreenState &) = delete;
    WebViewScreenState &operator=(const WebViewScreenState &) = delete;

    Q_INVOKABLE halvorn::WebViewCreation webViewCreation() const;

    void classBegin() override;
    void componentComplete() override { }
};

} // namespace halvorn

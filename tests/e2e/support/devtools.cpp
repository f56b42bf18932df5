// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "e2e/support/devtools.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>

#include <memory>
#include <stdexcept>

namespace halvorn::e2e {
namespace {

using namespace Qt::StringLiterals;

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(QString(u"DevTools: " + message).toStdString());
}

template<typename Condition> void waitUntil(Condition done, const QString &what)
{
    const QDeadlineTimer deadline(30000);
    while (!done()) {
        if (deadline.hasExpired())
            fail(u"no answer while waiting for "_s + what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// The DevTools address of the one page the application shows.
QUrl pageSocketUrl()
{
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(u"http://127.0.0.1:%1/json"_s.arg(devToolsPort())))));
    waitUntil([&] { return reply->isFinished(); }, u"the list of pages"_s);
    if (reply->error() != QNetworkReply::NoError)
        fail(reply->errorString());
    for (const QJsonValue &target : QJsonDocument::fromJson(reply->readAll()).array())
        if (target[u"type"].toString() == u"page")
            return QUrl(target[u"webSocketDebuggerUrl"].toString());
    fail(u"the application shows no page"_s);
}

// Sends `method` once with each of `events` to the page, in order, each
// after the page has taken the one before; returns the last result.
QJsonObject dispatchOnPage(const QString &method, const QList<QJsonObject> &events)
{
    QWebSocket socket;
    QList<QJsonObject> answers;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
        [&answers](const QString &message) { answers.append(QJsonDocument::fromJson(message.toUtf8()).object()); });
    socket.open(pageSocketUrl());
    waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, u"the page's socket"_s);

    int id = 0;
    for (const QJsonObject &parameters : events) {
        const QJsonObject command {{u"id"_s, ++id}, {u"method"_s, method}, {u"params"_s, parameters}};
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)));
        const QString what = method + u' ' + parameters[u"type"].toString();
        waitUntil([&] { return !answers.isEmpty() && answers.last()[u"id"] == id; }, what);
        if (answers.last().contains(u"error"))
            fail(what + u": " + QString::fromUtf8(QJsonDocument(answers.last()).toJson(QJsonDocument::Compact)));
    }
    return answers.isEmpty() ? QJsonObject() : answers.last()[u"result"].toObject();
}

} // namespace

int devToolsPort()
{
    return HALVORN_E2E_DEVTOOLS_PORT;
}

QString devToolsEnvironment()
{
    return u"QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:%1"_s.arg(devToolsPort());
}

void dropFileOnPage(const QString &file, QPoint at)
{
    const QJsonObject data {
        {u"items"_s, QJsonArray()}, {u"files"_s, QJsonArray {file}}, {u"dragOperationsMask"_s, 1}}; // copy
    QList<QJsonObject> events;
    for (const QString &type : {u"dragEnter"_s, u"dragOver"_s, u"drop"_s})
        events.append({{u"type"_s, type}, {u"x"_s, at.x()}, {u"y"_s, at.y()}, {u"data"_s, data}});
    dispatchOnPage(u"Input.dispatchDragEvent"_s, events);
}

void clickOnPage(QPoint at, const QString &button)
{
    QList<QJsonObject> events;
    for (const QString &type : {u"mousePressed"_s, u"mouseReleased"_s})
        events.append(
            {{u"type"_s, type}, {u"x"_s, at.x()}, {u"y"_s, at.y()}, {u"button"_s, button}, {u"clickCount"_s, 1}});
    dispatchOnPage(u"Input.dispatchMouseEvent"_s, events);
}

QJsonValue evaluateOnPage(const QString &expression)
{
    const QJsonObject result = dispatchOnPage(u"Runtime.evaluate"_s,
        {{{u"expression"_s, expression}, {u"returnByValue"_s, true}, {u"awaitPromise"_s, true},
            {u"userGesture"_s, true}}});
    if (result.contains(u"exceptionDetails"))
        fail(expression + u": "
            + QString::fromUtf8(QJsonDocument(result[u"exceptionDetails"].toObject()).toJson(QJsonDocument::Compact)));
    return result[u"result"][u"value"];
}

} // namespace halvorn::e2e

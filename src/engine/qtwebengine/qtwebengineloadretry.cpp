// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebengineloadretry.h"

namespace halvorn {
namespace {

// Translates the engine's load reports into the terms of the retry logic and passes that logic's
// signals on as its own. Each report enters through follow(); requests to reload and changes of
// the notice come back over the two connections made in the constructor.
MainFrameLoad::Status statusOf(QWebEngineLoadingInfo::LoadStatus status)
{
    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        return MainFrameLoad::Status::started;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        return MainFrameLoad::Status::succeeded;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        return MainFrameLoad::Status::stopped;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        return MainFrameLoad::Status::failed;
    }
    // Reached only by a value outside the four cases above, which then counts as a failure.
    return MainFrameLoad::Status::failed;
}

} // namespace

QtWebEngineLoadRetry::QtWebEngineLoadRetry(QObject *parent)
    : QObject(parent)
{
    connect(&m_retry, &LoadRetry::reloadRequested, this, &QtWebEngineLoadRetry::reloadRequested);
    connect(&m_retry, &LoadRetry::noticeChanged, this, &QtWebEngineLoadRetry::failureChanged);
}

void QtWebEngineLoadRetry::follow(const QWebEngineLoadingInfo &loading)
{
    m_retry.follow({statusOf(loading.status()), loading.isErrorPage(),
        loading.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain, loading.errorCode()});
}

} // namespace halvorn

// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QJsonValue>
#include <QPoint>
#include <QString>

namespace halvorn::e2e {

// The engine's DevTools endpoint for the application under test, switched on
// for the test's runs only with this environment entry.
int devToolsPort();
QString devToolsEnvironment();

// Drops `file` onto the page at `at` (CSS pixels of the page) as a file
// manager would, through the DevTools protocol's synthetic drag events. The
// page can turn the dropped item into a File System Access handle, which is
// how a page gets one without a file dialog. Throws
// std::runtime_error when the endpoint does not answer.
void dropFileOnPage(const QString &file, QPoint at);

// Clicks the page at `at` with `button` ("left", "middle", "right"), as a
// user does: the page may then do what needs a user gesture. Throws as
// dropFileOnPage().
void clickOnPage(QPoint at, const QString &button = QStringLiteral("left"));

// The value of a script expression in the page (awaited when a promise), run
// as if the user had acted: the engine's back skips pages that navigated on
// their own.
// Throws as dropFileOnPage(), and when the script throws.
QJsonValue evaluateOnPage(const QString &expression);

} // namespace halvorn::e2e

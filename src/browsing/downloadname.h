// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QSet>
#include <QString>

namespace halvorn {

// The file name a download is saved under in `directory`: the suggested
// name when no file has it and it is not in `reserved`, else the first free
// "name (1).ext", "name (2).ext"... Only the suggestion's last path component
// counts; an empty one becomes "download".
QString freeDownloadName(const QString &directory, const QString &suggested, const QSet<QString> &reserved = {});

} // namespace halvorn

// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/downloadmessage.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace halvorn {

// Picks the snackbar's one line of text from the download's stage, using only the arguments that
// stage needs.
QString DownloadMessage::text(Stage stage, const QString &fileName, const QString &failure, const QString &savedFile)
{
    switch (stage) {
    case NoDownload:
        // Only the last path component is shown: "/tmp/a.pdf" gives "Saved a.pdf", and an empty
        // path gives empty text.
        return savedFile.isEmpty() ? QString() : u"Saved "_s + QFileInfo(savedFile).fileName();
    case Running:
        return fileName;
    case Saved:
        return fileName + u" downloaded"_s;
    case Cancelled:
        return fileName + u" cancelled"_s;
    case Failed:
        return u"Download failed: "_s + failure;
    }
    return {};
}

} // namespace halvorn

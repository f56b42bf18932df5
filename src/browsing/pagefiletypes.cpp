// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/pagefiletypes.h"

#include <QMimeDatabase>

namespace halvorn {

// Turns the types a page accepts into file name patterns, joined into one filter. Extensions
// become patterns directly, while MIME types are looked up in the system's MIME database.
QStringList PageFileTypes::nameFilters(const QStringList &acceptedTypes)
{
    const QMimeDatabase mimeTypes;
    QStringList patterns;
    for (const QString &type : acceptedTypes) {
        if (type.startsWith(u'.')) {
            patterns.append(u'*' + type);
        } else if (type.endsWith(u"/*")) {
            // The slash stays, so that only whole kinds match.
            const QStringView kind = QStringView(type).chopped(1); // "image/"
            for (const QMimeType &mimeType : mimeTypes.allMimeTypes())
                if (mimeType.name().startsWith(kind))
                    patterns.append(mimeType.globPatterns());
        } else {
            // An unknown type yields an invalid QMimeType, which has no patterns and adds nothing.
            patterns.append(mimeTypes.mimeTypeForName(type).globPatterns());
        }
    }
    patterns.removeDuplicates();
    if (patterns.isEmpty())
        return {};
    return {QStringLiteral("Accepted files (%1)").arg(patterns.join(u' ')), QStringLiteral("All files (*)")};
}

} // namespace halvorn

// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/pdffile.h"

#include "browsing/downloadname.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace halvorn {
namespace {

// Builds the names and paths for saving a page as a PDF. Both suggestedName and path add the
// suffix here, and a name such as "Report.PDF" is kept as it is.
QString withPdfSuffix(const QString &name)
{
    return name.endsWith(u".pdf"_s, Qt::CaseInsensitive) ? name : name + u".pdf"_s;
}

} // namespace

QString PdfFile::suggestedName(const QUrl &folder, const QString &title)
{
    QString name;
    // The title "a/b: c" becomes "a b  c" here, and simplified() then makes it "a b c".
    for (const QChar c : title)
        name += c.category() == QChar::Other_Control || u"/\\:*?\"<>|"_s.contains(c) ? u' ' : c;
    name = name.simplified();
    return freeDownloadName(folder.toLocalFile(), withPdfSuffix(name.isEmpty() ? u"page"_s : name));
}

QString PdfFile::path(const QUrl &folder, const QString &name)
{
    // "../x" leaves "x", while "notes/" leaves nothing and gives an empty path, for which exists()
    // is false.
    const QString last = name.section(u'/', -1).trimmed();
    if (last.isEmpty() || last == u"."_s || last == u".."_s)
        return {};
    return QDir(folder.toLocalFile()).filePath(withPdfSuffix(last));
}

bool PdfFile::exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString PdfFile::folderName(const QUrl &folder)
{
    return QDir::toNativeSeparators(folder.toLocalFile());
}

} // namespace halvorn

// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/externallink.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace halvorn {
namespace {

// Schemes that reach local or network files, run script, or are known to
// make the desktop run code from the address (ms-msdt and search-ms on
// Windows): a page never hands them over, whatever the user clicks.
bool isNeverHandedOver(const QString &scheme)
{
    static const QStringList schemes {
        // files, here or on the network
        u"file"_s,
        u"smb"_s,
        u"cifs"_s,
        u"nfs"_s,
        u"afp"_s,
        u"ftp"_s,
        u"ftps"_s,
        u"sftp"_s,
        u"ssh"_s,
        u"fish"_s,
        u"dav"_s,
        u"davs"_s,
        u"webdav"_s,
        u"webdavs"_s,
        u"network"_s,
        u"trash"_s,
        u"recent"_s,
        u"computer"_s,
        u"admin"_s,
        u"mtp"_s,
        u"gphoto2"_s,
        u"obex"_s,
        u"archive"_s,
        u"burn"_s,
        u"google-drive"_s,
        u"disk"_s,
        u"disks"_s,
        u"res"_s,
        u"jar"_s,
        // script, and the engine's own pages
        u"javascript"_s,
        u"vbscript"_s,
        u"data"_s,
        u"blob"_s,
        u"about"_s,
        u"filesystem"_s,
        u"view-source"_s,
        u"chrome"_s,
        u"chrome-error"_s,
        u"chrome-untrusted"_s,
        u"devtools"_s,
        u"qrc"_s,
        // Windows handlers that run what the address names
        u"shell"_s,
        u"ms-msdt"_s,
        u"search-ms"_s,
        u"search"_s,
        u"ms-search"_s,
        u"ms-officecmd"_s,
        u"ms-appinstaller"_s,
        u"hcp"_s,
        u"ms-help"_s,
        u"ms-its"_s,
        u"its"_s,
        u"mk"_s,
        u"mhtml"_s,
        u"ie.http"_s,
        u"vnd.ms.radio"_s,
    };
    return schemes.contains(scheme);
}

bool isWeb(const QString &scheme)
{
    return scheme == u"https" || scheme == u"http";
}

} // namespace

ExternalLink externalLinkOf(const QUrl &url, bool userGesture)
{
    // QUrl keeps schemes lower case; an address without one is no link.
    const QString scheme = url.scheme();
    if (!userGesture || !url.isValid() || scheme.isEmpty() || isWeb(scheme) || isNeverHandedOver(scheme))
        return ExternalLink::refused;
    return ExternalLink::askFirst;
}

bool isLoadedByEngine(const QUrl &url)
{
    static const QStringList schemes {u"https"_s, u"http"_s, u"about"_s, u"data"_s, u"blob"_s, u"file"_s,
        u"filesystem"_s, u"javascript"_s, u"view-source"_s, u"chrome"_s, u"chrome-error"_s, u"devtools"_s, u"qrc"_s,
        u"ws"_s, u"wss"_s};
    return schemes.contains(url.scheme());
}

} // namespace halvorn

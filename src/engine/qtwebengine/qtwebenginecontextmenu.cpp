// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginecontextmenu.h"

#include <utility>

namespace halvorn {

// Translates between the engine's context menu and Halvorn's, in both directions. rowsFor() takes
// the engine's request apart into plain values, its edit flags turned into ContextMenuRows' own
// bits by contextMenuEditFlags(), and leaves the choice of rows to ContextMenuRows. For a row's
// action, contextMenuWebAction() gives the engine's counterpart. Nothing is kept between calls.
int contextMenuEditFlags(QWebEngineContextMenuRequest::EditFlags flags)
{
    using Engine = QWebEngineContextMenuRequest;
    // Pairs the flags by name, so the two enums need not agree on numeric values. An engine flag
    // with no pair here, such as CanDelete, is dropped.
    static constexpr std::pair<Engine::EditFlag, ContextMenuRows::EditFlag> toMenu[] {
        {Engine::CanUndo, ContextMenuRows::CanUndo},
        {Engine::CanRedo, ContextMenuRows::CanRedo},
        {Engine::CanCut, ContextMenuRows::CanCut},
        {Engine::CanCopy, ContextMenuRows::CanCopy},
        {Engine::CanPaste, ContextMenuRows::CanPaste},
        {Engine::CanSelectAll, ContextMenuRows::CanSelectAll},
    };
    int menuFlags = 0;
    for (const auto &[engineFlag, menuFlag] : toMenu)
        if (flags.testFlag(engineFlag))
            menuFlags |= menuFlag;
    return menuFlags;
}

QWebEnginePage::WebAction contextMenuWebAction(ContextMenuRows::Action action)
{
    // Has no default, so that a compiler which warns of unhandled enumerators points here when
    // ContextMenuRows gains an action.
    switch (action) {
    case ContextMenuRows::ReplaceMisspelledWord:
        return QWebEnginePage::NoWebAction;
    case ContextMenuRows::OpenLinkInNewWindow:
        return QWebEnginePage::OpenLinkInNewWindow;
    case ContextMenuRows::SaveLink:
        return QWebEnginePage::DownloadLinkToDisk;
    case ContextMenuRows::CopyLinkAddress:
        return QWebEnginePage::CopyLinkToClipboard;
    case ContextMenuRows::CopyImage:
        return QWebEnginePage::CopyImageToClipboard;
    case ContextMenuRows::Undo:
        return QWebEnginePage::Undo;
    case ContextMenuRows::Redo:
        return QWebEnginePage::Redo;
    case ContextMenuRows::Cut:
        return QWebEnginePage::Cut;
    case ContextMenuRows::Copy:
        return QWebEnginePage::Copy;
    case ContextMenuRows::Paste:
        return QWebEnginePage::Paste;
    case ContextMenuRows::SelectAll:
        return QWebEnginePage::SelectAll;
    case ContextMenuRows::Back:
        return QWebEnginePage::Back;
    case ContextMenuRows::Forward:
        return QWebEnginePage::Forward;
    case ContextMenuRows::Reload:
        return QWebEnginePage::Reload;
    case ContextMenuRows::SavePage:
        return QWebEnginePage::SavePage;
    }
    // A number cast to the enum that matches no case ends here, as no action.
    return QWebEnginePage::NoWebAction;
}

QVariantList QtWebEngineContextMenu::rowsFor(QObject *object, bool canGoBack, bool canGoForward)
{
    // The cast gives null for a null object as well as for one of another type; both end in an
    // empty list.
    const auto *request = qobject_cast<const QWebEngineContextMenuRequest *>(object);
    if (!request)
        return {};
    // The first four arguments are all bool, so two swapped by mistake would still compile.
    return ContextMenuRows::rowsFor(!request->linkUrl().isEmpty(),
        request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage, request->isContentEditable(),
        !request->selectedText().isEmpty(), contextMenuEditFlags(request->editFlags()), canGoBack, canGoForward,
        request->misspelledWord(), request->spellCheckerSuggestions());
}

} // namespace halvorn

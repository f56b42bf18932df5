// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The page's right-click menu, for C++ and QML alike: what a row does and
// what an editable target can do, and the rows for QML.
class ContextMenuRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What a row does. Each stands for one of the engine's own actions, so
    // that the engine's rules decide what follows (where a link opens, where
    // a download goes).
    enum Action {
        ReplaceMisspelledWord, // with the row's text
        OpenLinkInNewWindow,
        SaveLink,
        CopyLinkAddress,
        CopyImage,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        SelectAll,
        Back,
        Forward,
        Reload,
        SavePage,
    };
    Q_ENUM(Action)
    enum EditFlag {
        CanUndo = 0x1,
        CanRedo = 0x2,
        CanCut = 0x4,
        CanCopy = 0x8,
        CanPaste = 0x10,
        CanSelectAll = 0x20,
    };
    Q_ENUM(EditFlag)

    using QObject::QObject;

    // Each row as {text, action, enabled}; a separator's text is empty.
    // `editFlags` are EditFlag values.
    Q_INVOKABLE static QVariantList rowsFor(bool link, bool image, bool editable, bool selection, int editFlags,
        bool canGoBack, bool canGoForward, const QString &misspelledWord = {},
        const QStringList &spellingSuggestions = {});
};

// What a right click landed on, as far as the menu cares.
struct ContextMenuTarget
{
    bool link = false;
    bool image = false;
    bool editable = false;
    bool selection = false; // text is selected
    int editFlags = 0; // ContextMenuRows::EditFlag values, for an editable target
    bool canGoBack = false;
    bool canGoForward = false;
    // The word under the pointer when the spell checker marked it, and what
    // it suggests in its place, best first.
    QString misspelledWord {};
    QStringList spellingSuggestions {};
};

// How many of the spell checker's suggestions the menu offers, as Chromium's.
inline constexpr qsizetype maxSpellingSuggestions = 3;

struct ContextMenuRow
{
    QString text; // empty for a separator
    ContextMenuRows::Action action = ContextMenuRows::Reload;
    bool enabled = false;

    bool isSeparator() const { return text.isEmpty(); }
    friend bool operator==(const ContextMenuRow &, const ContextMenuRow &) = default;
};

// The menu's rows for `target`: the spell checker's suggestions for a
// misspelt word, then what the link, the image and the text offer, in that
// order, or the page's own rows when it is none of them. Only rows
// that work there are offered; those that work only at times are disabled.
QList<ContextMenuRow> contextMenuRows(const ContextMenuTarget &target);

} // namespace halvorn

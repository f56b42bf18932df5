// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/contextmenu.h"

#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace halvorn {

// Builds the right-click menu as a flat list of rows, group by group. The groups for a misspelt
// word, a link and an image add up, while the editing rows, a lone Copy and the page's own rows
// exclude one another. rowsFor() packs its arguments into a target, runs the same builder and
// turns each row into a map for QML.
QList<ContextMenuRow> contextMenuRows(const ContextMenuTarget &target)
{
    using enum ContextMenuRows::Action;
    const auto can = [&](ContextMenuRows::EditFlag flag) { return (target.editFlags & flag) != 0; };
    const ContextMenuRow separator;
    QList<ContextMenuRow> rows;
    if (!target.misspelledWord.isEmpty()) {
        // first() needs a count within the list, hence the smaller of the two: five suggestions
        // give three rows, two give two.
        for (const QString &suggestion :
            target.spellingSuggestions.first(std::min(target.spellingSuggestions.size(), maxSpellingSuggestions)))
            rows << ContextMenuRow {suggestion, ReplaceMisspelledWord, true};
        if (target.spellingSuggestions.isEmpty())
            rows << ContextMenuRow {u"No spelling suggestions"_s, ReplaceMisspelledWord, false};
        rows << separator;
    }
    if (target.link) {
        // A window shows one page: a new tab would be a new window too.
        rows << ContextMenuRow {u"Open link in new window"_s, OpenLinkInNewWindow, true}
             << ContextMenuRow {u"Save link as…"_s, SaveLink, true}
             << ContextMenuRow {u"Copy link address"_s, CopyLinkAddress, true} << separator;
    }
    if (target.image)
        rows << ContextMenuRow {u"Copy image"_s, CopyImage, true} << separator;
    // Being editable wins over having a selection, so Copy appears once and follows its flag.
    if (target.editable) {
        rows << ContextMenuRow {u"Undo"_s, Undo, can(ContextMenuRows::CanUndo)}
             << ContextMenuRow {u"Redo"_s, Redo, can(ContextMenuRows::CanRedo)} << separator
             << ContextMenuRow {u"Cut"_s, Cut, can(ContextMenuRows::CanCut)}
             << ContextMenuRow {u"Copy"_s, Copy, can(ContextMenuRows::CanCopy)}
             << ContextMenuRow {u"Paste"_s, Paste, can(ContextMenuRows::CanPaste)}
             << ContextMenuRow {u"Select all"_s, SelectAll, can(ContextMenuRows::CanSelectAll)};
    } else if (target.selection) {
        rows << ContextMenuRow {u"Copy"_s, Copy, true};
    } else if (!target.link && !target.image) {
        rows << ContextMenuRow {u"Back"_s, Back, target.canGoBack}
             << ContextMenuRow {u"Forward"_s, Forward, target.canGoForward}
             << ContextMenuRow {u"Reload"_s, Reload, true} << separator
             << ContextMenuRow {u"Save page…"_s, SavePage, true};
    }
    // Link and image groups end in a separator, so a click on a plain link has four rows here and
    // keeps three.
    while (!rows.isEmpty() && rows.last().isSeparator())
        rows.removeLast();
    return rows;
}

QVariantList ContextMenuRows::rowsFor(bool link, bool image, bool editable, bool selection, int editFlags,
    bool canGoBack, bool canGoForward, const QString &misspelledWord, const QStringList &spellingSuggestions)
{
    QVariantList rows;
    // These values fill ContextMenuTarget by position, so they must keep its field order; two
    // swapped bools would still compile.
    for (const ContextMenuRow &row : contextMenuRows({link, image, editable, selection, editFlags, canGoBack,
             canGoForward, misspelledWord, spellingSuggestions})) {
        // A separator also carries an action, the default Reload, so only its empty text tells it
        // apart.
        rows.append(QVariantMap {{u"text"_s, row.text}, {u"action"_s, int(row.action)}, {u"enabled"_s, row.enabled}});
    }
    return rows;
}

} // namespace halvorn

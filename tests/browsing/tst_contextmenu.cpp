// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/contextmenu.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

// Checks which rows the context menu offers for each kind of target, and which action a row
// carries. rows() flattens the menu to strings with shown() and compares whole lists, so that
// order, separators and disabled rows are checked together. actions() looks at the action values,
// first in the C++ rows and then in the variant maps that ContextMenuRows::rowsFor() gives. The
// declaration lets a ContextMenuTarget be stored in the test table and fetched again.
Q_DECLARE_METATYPE(halvorn::ContextMenuTarget)

namespace {

// A row as "text", "text (off)" for a disabled one, or "-" for a separator.
QStringList shown(const QList<ContextMenuRow> &rows)
{
    QStringList lines;
    // The separator test comes first, so a separator's own text and enabled state never reach the
    // result.
    for (const ContextMenuRow &row : rows)
        lines.append(row.isSeparator() ? u"-"_s : row.enabled ? row.text : row.text + u" (off)"_s);
    return lines;
}

} // namespace

class TstContextMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<ContextMenuTarget>("target");
        QTest::addColumn<QStringList>("rows");

        // A window shows one page: a new tab would be a new window too, so
        // the link offers only the window.
        const QStringList linkRows {u"Open link in new window"_s, u"Save link as…"_s, u"Copy link address"_s};
        const QStringList editRows {u"Undo (off)"_s, u"Redo (off)"_s, u"-"_s, u"Cut (off)"_s, u"Copy (off)"_s,
            u"Paste (off)"_s, u"Select all (off)"_s};
        const int everything = ContextMenuRows::CanUndo | ContextMenuRows::CanRedo | ContextMenuRows::CanCut
            | ContextMenuRows::CanCopy | ContextMenuRows::CanPaste | ContextMenuRows::CanSelectAll;

        QTest::newRow("the page, nowhere to go")
            << ContextMenuTarget {}
            << QStringList {u"Back (off)"_s, u"Forward (off)"_s, u"Reload"_s, u"-"_s, u"Save page…"_s};
        QTest::newRow("the page, with history") << ContextMenuTarget {.canGoBack = true,
            .canGoForward = true} << QStringList {u"Back"_s, u"Forward"_s, u"Reload"_s, u"-"_s, u"Save page…"_s};
        // No trailing separator when nothing follows the link's rows.
        QTest::newRow("a link") << ContextMenuTarget {.link = true, .canGoBack = true} << linkRows;
        QTest::newRow("an image") << ContextMenuTarget {.image = true} << QStringList {u"Copy image"_s};
        QTest::newRow("a linked image") << ContextMenuTarget {.link = true, .image = true}
                                        << linkRows + QStringList {u"-"_s, u"Copy image"_s};
        QTest::newRow("selected text") << ContextMenuTarget {.selection = true} << QStringList {u"Copy"_s};
        QTest::newRow("a selected link") << ContextMenuTarget {.link = true, .selection = true}
                                         << linkRows + QStringList {u"-"_s, u"Copy"_s};
        QTest::newRow("an empty text field") << ContextMenuTarget {.editable = true} << editRows;
        QTest::newRow("a text field that can do everything")
            << ContextMenuTarget {.editable = true, .editFlags = everything}
            << QStringList {u"Undo"_s, u"Redo"_s, u"-"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Select all"_s};
        QTest::newRow("a text field with a selection, each flag its own row")
            << ContextMenuTarget {.editable = true,
                   .selection = true,
                   .editFlags = ContextMenuRows::CanCut | ContextMenuRows::CanSelectAll}
            << QStringList {u"Undo (off)"_s, u"Redo (off)"_s, u"-"_s, u"Cut"_s, u"Copy (off)"_s, u"Paste (off)"_s,
                   u"Select all"_s};
        // A misspelt word: the spell checker's best few first.
        const QStringList typedRows {
            u"Undo"_s, u"Redo (off)"_s, u"-"_s, u"Cut (off)"_s, u"Copy (off)"_s, u"Paste (off)"_s, u"Select all"_s};
        const int typed = ContextMenuRows::CanUndo | ContextMenuRows::CanSelectAll;
        QTest::newRow("a misspelt word, more suggestions than are offered")
            << ContextMenuTarget {.editable = true,
                   .editFlags = typed,
                   .misspelledWord = u"speling"_s,
                   .spellingSuggestions = {u"spelling"_s, u"spieling"_s, u"spewing"_s, u"spelunking"_s, u"sapling"_s}}
            << QStringList {u"spelling"_s, u"spieling"_s, u"spewing"_s, u"-"_s} + typedRows;
        QTest::newRow("a misspelt word, one suggestion") << ContextMenuTarget {.editable = true,
            .editFlags = typed,
            .misspelledWord = u"wrold"_s,
            .spellingSuggestions = {u"world"_s}} << QStringList {u"world"_s, u"-"_s} + typedRows;
        QTest::newRow("a misspelt word without suggestions")
            << ContextMenuTarget {.editable = true, .editFlags = typed, .misspelledWord = u"qxzvbn"_s}
            << QStringList {u"No spelling suggestions (off)"_s, u"-"_s} + typedRows;
        // Suggestions count only for a word the checker marked.
        QTest::newRow("suggestions without a misspelt word")
            << ContextMenuTarget {.editable = true, .editFlags = typed, .spellingSuggestions = {u"world"_s}}
            << typedRows;
        QTest::newRow("a text field only undoes")
            << ContextMenuTarget {.editable = true, .editFlags = ContextMenuRows::CanUndo}
            << QStringList {u"Undo"_s, u"Redo (off)"_s, u"-"_s, u"Cut (off)"_s, u"Copy (off)"_s, u"Paste (off)"_s,
                   u"Select all (off)"_s};
    }

    void rows()
    {
        QFETCH(ContextMenuTarget, target);
        QFETCH(QStringList, rows);
        QCOMPARE(shown(contextMenuRows(target)), rows);
    }

    // Each row names the action it stands for, which the menu hands to the
    // engine; the QML sees the same rows.
    void actions()
    {
        using enum ContextMenuRows::Action;
        QList<ContextMenuRows::Action> linkActions;
        for (const ContextMenuRow &row : contextMenuRows({.link = true}))
            linkActions.append(row.action);
        QCOMPARE(linkActions, (QList {OpenLinkInNewWindow, SaveLink, CopyLinkAddress}));

        const QVariantList rows
            = ContextMenuRows::rowsFor(false, false, true, false, ContextMenuRows::CanPaste, false, false);
        QCOMPARE(rows.size(), 7);
        const QVariantMap paste = rows.at(5).toMap();
        QCOMPARE(paste.value(u"text"_s).toString(), u"Paste"_s);
        QCOMPARE(paste.value(u"action"_s).toInt(), int(ContextMenuRows::Paste));
        QCOMPARE(paste.value(u"enabled"_s).toBool(), true);
        QCOMPARE(rows.at(2).toMap().value(u"text"_s).toString(), QString());
        QCOMPARE(rows.at(4).toMap().value(u"enabled"_s).toBool(), false);

        // A suggestion replaces the word with its own text.
        const QVariantList spelling = ContextMenuRows::rowsFor(
            false, false, true, false, 0, false, false, u"wrold"_s, {u"world"_s, u"would"_s});
        const QVariantMap second = spelling.at(1).toMap();
        QCOMPARE(second.value(u"text"_s).toString(), u"would"_s);
        QCOMPARE(second.value(u"action"_s).toInt(), int(ContextMenuRows::ReplaceMisspelledWord));
        QCOMPARE(second.value(u"enabled"_s).toBool(), true);
    }
};

// Runs with a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TstContextMenu)
#include "tst_contextmenu.moc"

// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The menu's rows and actions on Qt WebEngine: the engine's edit flags as the
// menu's, and each row's action as the one the engine's view runs.

#include "engine/qtwebengine/qtwebenginecontextmenu.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtWebEngineQuick>

#include <memory>

using namespace halvorn;
using namespace Qt::StringLiterals;

using EngineFlags = QWebEngineContextMenuRequest::EditFlags;

class TstQtWebEngineContextMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editFlags_data()
    {
        using Engine = QWebEngineContextMenuRequest;
        QTest::addColumn<EngineFlags>("engine");
        QTest::addColumn<int>("menu");
        QTest::newRow("none") << EngineFlags() << 0;
        QTest::newRow("undo") << EngineFlags(Engine::CanUndo) << int(ContextMenuRows::CanUndo);
        QTest::newRow("redo") << EngineFlags(Engine::CanRedo) << int(ContextMenuRows::CanRedo);
        QTest::newRow("cut") << EngineFlags(Engine::CanCut) << int(ContextMenuRows::CanCut);
        QTest::newRow("copy") << EngineFlags(Engine::CanCopy) << int(ContextMenuRows::CanCopy);
        QTest::newRow("paste") << EngineFlags(Engine::CanPaste) << int(ContextMenuRows::CanPaste);
        // The engine's bits stop matching the menu's here.
        QTest::newRow("select all") << EngineFlags(Engine::CanSelectAll) << int(ContextMenuRows::CanSelectAll);
        // What the menu has no row for counts for nothing.
        QTest::newRow("delete, translate, rich editing")
            << EngineFlags(Engine::CanDelete | Engine::CanTranslate | Engine::CanEditRichly) << 0;
        QTest::newRow("a typed field") << EngineFlags(Engine::CanUndo | Engine::CanDelete | Engine::CanSelectAll)
                                       << (ContextMenuRows::CanUndo | ContextMenuRows::CanSelectAll);
    }

    void editFlags()
    {
        QFETCH(EngineFlags, engine);
        QFETCH(int, menu);
        QCOMPARE(contextMenuEditFlags(engine), menu);
    }

    // Every row but a spelling suggestion runs an action of the engine's
    // view, no two rows the same, and the view's QML type gives that action
    // the value the adapter hands over. The rows named otherwise than the
    // engine's actions run the right ones.
    void everyActionRunsTheEnginesOwn()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml\nimport QtWebEngine\nQtObject { function action(name) { return WebEngineView[name] } }",
            QUrl());
        const std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));

        const QMetaEnum rows = QMetaEnum::fromType<ContextMenuRows::Action>();
        const QMetaEnum engineActions = QMetaEnum::fromType<QWebEnginePage::WebAction>();
        QSet<int> seen;
        for (int i = 0; i < rows.keyCount(); ++i) {
            const auto action = ContextMenuRows::Action(rows.value(i));
            const QWebEnginePage::WebAction webAction = contextMenuWebAction(action);
            if (action == ContextMenuRows::ReplaceMisspelledWord) {
                QCOMPARE(webAction, QWebEnginePage::NoWebAction);
                continue;
            }
            QVERIFY2(webAction != QWebEnginePage::NoWebAction, rows.key(i));
            QVERIFY2(!seen.contains(webAction), rows.key(i));
            seen.insert(webAction);
            QVariant inQml;
            QMetaObject::invokeMethod(view.get(), "action", Q_RETURN_ARG(QVariant, inQml),
                Q_ARG(QVariant, QString::fromLatin1(engineActions.valueToKey(webAction))));
            QCOMPARE(inQml.toInt(), int(webAction));
        }
        QCOMPARE(contextMenuWebAction(ContextMenuRows::SaveLink), QWebEnginePage::DownloadLinkToDisk);
        QCOMPARE(contextMenuWebAction(ContextMenuRows::CopyLinkAddress), QWebEnginePage::CopyLinkToClipboard);
        QCOMPARE(contextMenuWebAction(ContextMenuRows::CopyImage), QWebEnginePage::CopyImageToClipboard);
    }
};

int main(int argc, char *argv[])
{
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    TstQtWebEngineContextMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtwebenginecontextmenu.moc"

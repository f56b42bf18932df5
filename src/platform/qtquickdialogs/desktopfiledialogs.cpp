// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/qtquickdialogs/desktopfiledialogs.h"

#include "platform/qtquickdialogs/filedialogoutcome.h"

#include <QCoro/QCoroSignal>
#include <QQmlComponent>
#include <QQmlEngine>

#include <stdexcept>

namespace halvorn {
namespace {

// Shows a file dialog written in QML and suspends its caller until the chosen addresses arrive.
// Both pickers below go through this coroutine and differ only in name filter and file mode.
// Component, outcome and dialog live in the coroutine's frame, so they last through the wait.
QCoro::Task<QList<QUrl>> runFileDialog(QPointer<QQmlEngine> engine, QStringList nameFilters, bool multiple)
{
    if (!engine)
        throw std::logic_error("the file dialog's QML engine is gone");
    QQmlComponent component(
        engine, QUrl(QStringLiteral("qrc:/qt/qml/Halvorn/Platform/platform/qtquickdialogs/QuickFileDialog.qml")));
    // Declared before the dialog and so destroyed after it, since the dialog holds a bare pointer
    // to it.
    FileDialogOutcome outcome;
    std::unique_ptr<QObject> dialog(
        component.createWithInitialProperties({{QStringLiteral("outcome"), QVariant::fromValue<QObject *>(&outcome)},
            {QStringLiteral("nameFilters"), nameFilters},
            {QStringLiteral("fileMode"), multiple ? 1 /* OpenFiles */ : 0 /* OpenFile */}}));
    if (!dialog)
        throw std::runtime_error("cannot create the file dialog: " + component.errorString().toStdString());
    QMetaObject::invokeMethod(dialog.get(), "open");
    // The wait begins only after open has returned, and nothing but finished ends it, so QML must
    // report a cancelled dialog too.
    const auto files = co_await qCoro(&outcome, &FileDialogOutcome::finished);
    co_return files;
}

} // namespace

DesktopFileSelector::DesktopFileSelector(QQmlEngine &engine)
    : m_engine(&engine)
{ }

QCoro::Task<QList<QUrl>> DesktopFileSelector::openFiles(QStringList nameFilters)
{
    return runFileDialog(m_engine, std::move(nameFilters), true);
}

DesktopImagePicker::DesktopImagePicker(QQmlEngine &engine)
    : m_engine(&engine)
{ }

QCoro::Task<QUrl> DesktopImagePicker::pickImage()
{
    QStringList imageFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
    const QList<QUrl> files = co_await runFileDialog(m_engine, std::move(imageFilter), false);
    // For an empty list, value(0) gives an empty address, where first() would be invalid.
    co_return files.value(0);
}

} // namespace halvorn

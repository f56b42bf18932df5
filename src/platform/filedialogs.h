#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>

class QQmlEngine;

namespace halvorn {

// The file selector component: lets the user choose files to open.
class FileSelectorPlatform
{
public:
    virtual ~FileSelectorPlatform() = default;
    // The chosen files; none when the user cancels.
    virtual QCoro::Task<QList<QUrl>> openFiles(QStringList nameFilters) = 0;

    static FileSelectorPlatform *current();
    // Throws std::invalid_argument for an empty implementation.
    static void setCurrent(std::unique_ptr<FileSelectorPlatform> implementation);
};

// The image picker component: lets the user choose one image.
class ImagePickerPlatform
{
public:
    virtual ~ImagePickerPlatform() = default;
    // The chosen image; an empty address when the user cancels.
    virtual QCoro::Task<QUrl> pickImage() = 0;

    static ImagePickerPlatform *current();
    // Throws std::invalid_argument for an empty implementation.
    static void setCurrent(std::unique_ptr<ImagePickerPlatform> implementation);
};

// Both desktop implementations show Qt Quick's file dialog.
class DesktopFileSelector : public FileSelectorPlatform
{
public:
    explicit DesktopFileSelector(QQmlEngine &engine);
    QCoro::Task<QList<QUrl>> openFiles(QStringList nameFilters) override;

private:
    QPointer<QQmlEngine> m_engine;
};

class DesktopImagePicker : public ImagePickerPlatform
{
public:
    explicit DesktopImagePicker(QQmlEngine &engine);
    QCoro::Task<QUrl> pickImage() override;

private:
    QPointer<QQmlEngine> m_engine;
};

// Receives a file dialog's outcome from QML.
class FileDialogOutcome : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void finish(const QList<QUrl> &files) { Q_EMIT finished(files); }
Q_SIGNALS:
    void finished(const QList<QUrl> &files);
};

} // namespace halvorn

#pragma once

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

// A fresh, empty working directory for as long as the object lives, so that
// windows built one after another share their perspectives folder and no
// test sees another's files.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : m_previousDirectory(QDir::currentPath()) {
        QDir::setCurrent(m_directory.path());
    }
    ~TemporaryWorkingDirectory() { QDir::setCurrent(m_previousDirectory); }

    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    QString path() const { return m_directory.path(); }

private:
    QString m_previousDirectory;
    QTemporaryDir m_directory;
};

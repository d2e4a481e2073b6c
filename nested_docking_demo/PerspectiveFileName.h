#pragma once

#include <QtCore/QString>

namespace QtMvxUtl {

// Turns a perspective name into the name of one of its files, so that any
// name the user types or an index file holds yields a file directly in the
// perspectives folder. Distinct names always give distinct file names.
class PerspectiveFileName {
public:
    // The common file systems accept 255 bytes, but Qt puts a lock file
    // (".lock", QSettings) and a temporary file (".XXXXXX", QSaveFile) beside
    // a file under its name plus a suffix: those must fit as well.
    static constexpr int MaxFileNameBytes = 255 - 7;

    // "perspective_", the name as one file-name component, then the extension.
    // Characters that cannot stand in a file name on some platform, and the
    // escape character itself, are written as escapes; a name that would give
    // a file name longer than MaxFileNameBytes is cut and ends in a digest of
    // the whole name. A name needing neither stays exactly as typed.
    static QString forPerspective(const QString& perspectiveName, const QString& extension);

private:
    static QString escaped(const QString& perspectiveName);
    static QString shortened(const QString& escapedName, int maxBytes);
};

} // namespace QtMvxUtl

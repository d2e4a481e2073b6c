#include "PerspectiveFileName.h"

#include <QtCore/QCryptographicHash>

namespace QtMvxUtl {

namespace {

// The fixed prefix also keeps "", "." and ".." from naming the folder, its
// parent or a hidden file, and Windows device names from being reached.
const QString fileNamePrefix = QStringLiteral("perspective_");

const QChar escapeCharacter = u'%';
// Never produced by escaping, so a shortened name cannot equal a plain one.
const QString digestMarker = QStringLiteral("%#");

bool isForbiddenInFileName(QChar c) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.category() == QChar::Other_Control || forbidden.contains(c);
}

QString hexCode(char16_t codeUnit, int digits) {
    return QString::number(codeUnit, 16).toUpper().rightJustified(digits, u'0');
}

// A lone surrogate has no UTF-8 form: written as is, distinct lone surrogates
// would all end up as the same replacement character on disk.
QString escapeSequence(QChar c) {
    return c.isSurrogate() ? escapeCharacter + QStringLiteral("u") + hexCode(c.unicode(), 4)
                           : escapeCharacter + hexCode(c.unicode(), 2);
}

bool startsSurrogatePair(const QString& text, qsizetype index) {
    return text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
}

int utf8Size(QStringView text) {
    return static_cast<int>(text.toUtf8().size());
}

// Length of the character or escape sequence at index, so that cutting never
// splits one.
qsizetype unitLength(const QString& escapedName, qsizetype index) {
    if (escapedName.at(index) == escapeCharacter)
        return escapedName.at(index + 1) == u'u' ? 6 : 3;
    return startsSurrogatePair(escapedName, index) ? 2 : 1;
}

} // namespace

QString PerspectiveFileName::forPerspective(const QString& perspectiveName, const QString& extension) {
    const QString name = escaped(perspectiveName);
    const int maxNameBytes = MaxFileNameBytes - utf8Size(fileNamePrefix) - utf8Size(extension);
    const QString fittingName = utf8Size(name) <= maxNameBytes ? name : shortened(name, maxNameBytes);
    return fileNamePrefix + fittingName + extension;
}

QString PerspectiveFileName::escaped(const QString& perspectiveName) {
    QString result;
    result.reserve(perspectiveName.size());
    for (qsizetype index = 0; index < perspectiveName.size(); ++index) {
        const QChar c = perspectiveName.at(index);
        if (startsSurrogatePair(perspectiveName, index)) {
            result += c;
            result += perspectiveName.at(++index);
        } else if (c == escapeCharacter || c.isSurrogate() || isForbiddenInFileName(c)) {
            result += escapeSequence(c);
        } else {
            result += c;
        }
    }
    return result;
}

// Keeps as much of the name as fits in front of a digest of the whole name,
// so the result stays readable and distinct names stay distinct.
QString PerspectiveFileName::shortened(const QString& escapedName, int maxBytes) {
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(escapedName.toUtf8(), QCryptographicHash::Sha256).toHex());
    const int budget = maxBytes - utf8Size(digestMarker) - utf8Size(digest);
    qsizetype kept = 0;
    int keptBytes = 0;
    while (kept < escapedName.size()) {
        const qsizetype length = unitLength(escapedName, kept);
        const int bytes = utf8Size(QStringView(escapedName).mid(kept, length));
        if (keptBytes + bytes > budget)
            break;
        kept += length;
        keptBytes += bytes;
    }
    return escapedName.left(kept) + digestMarker + digest;
}

} // namespace QtMvxUtl

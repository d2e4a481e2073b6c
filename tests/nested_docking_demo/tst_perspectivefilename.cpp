/*
 * Checks how PerspectiveFileName turns a perspective's name and an extension into one file name:
 * "perspective_", the name with forbidden characters escaped, then the extension. A name that
 * would exceed MaxFileNameBytes in UTF-8 is cut and ends in "%#" and 64 hex digits instead.
 * Functions ending in _data supply rows to the test of the same name. Two tests share
 * awkwardNames(): one looks at every result by itself, the other at whether the results differ
 * from one another.
 */
#include "PerspectiveFileName.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QtTest>

using QtMvxUtl::PerspectiveFileName;

namespace {

const QString iniExtension = QStringLiteral(".ini");

QString fileNameOf(const QString& name) {
    return PerspectiveFileName::forPerspective(name, iniExtension);
}

// The length counts UTF-16 units, not bytes: 100 units of U+20AC take 300 bytes in UTF-8.
QString longName(int length, QChar fill = u'x') {
    return QString(length, fill);
}

// "perspective_" and ".ini" take 16 bytes of the file name.
const int longestKeptName = PerspectiveFileName::MaxFileNameBytes - 16;

// Names that tempt a careless escape into leaving the folder, colliding or
// producing something a file system refuses.
QStringList awkwardNames() {
    // The entries must differ from one another, since a test compares the number of file names
    // with the number of entries. Some are near misses: "a/b" becomes "a%2Fb", so a typed "a%2Fb"
    // has to become something else. The entry with "%#" and 64 zeros imitates the ending of a
    // shortened name.
    return {QStringLiteral(".."),
            QStringLiteral("."),
            QStringLiteral("../x"),
            QStringLiteral("/etc/passwd"),
            QStringLiteral("a\\b"),
            QStringLiteral("a/b"),
            QStringLiteral("a%2Fb"),
            QStringLiteral("a%252Fb"),
            QStringLiteral("%"),
            QStringLiteral("%%"),
            QStringLiteral("C:\\Windows"),
            QStringLiteral("con"),
            QStringLiteral("tab\there"),
            QStringLiteral("line\nbreak"),
            QString(QChar(u'\0')),
            QString(QChar(0xD800)),
            QString(QChar(0xDC00)),
            QString(QChar(0xDC00)) + QChar(0xD800),
            QStringLiteral("snow \u2603 and \U0001F600"),
            longName(longestKeptName),
            longName(longestKeptName + 1),
            longName(longestKeptName + 1) + u'y',
            longName(1000),
            longName(1000) + u'y',
            longName(300, u'/'),
            longName(300, QChar(0x20AC)),
            QStringLiteral("x%#") + longName(64, u'0'),
            longName(200) + QString(50, QChar(0x20AC)) + QStringLiteral("\U0001F600")};
}

// A typed '%' is escaped to "%25", so "%#" in a file name can come from shortening alone.
const QRegularExpression digestEnding(QStringLiteral("%#[0-9a-f]{64}\\.ini$"));

// Names stay distinct only if every '%' starts a complete escape or the
// digest that ends a shortened name.
bool hasOnlyCompleteEscapes(const QString& fileName) {
    // The lookahead finds a '%' that is followed neither by two upper-case hex digits, nor by 'u'
    // and four of them, nor by a digest and ".ini" at the end. An escape cut in half, such as "%7"
    // before "%#", is caught. The digest part names ".ini", so this check does not suit ".tmp"
    // names.
    static const QRegularExpression brokenEscape(
        QStringLiteral("%(?![0-9A-F]{2}|u[0-9A-F]{4}|#[0-9a-f]{64}\\.ini$)"));
    return !fileName.contains(brokenEscape);
}

} // namespace

class TestPerspectiveFileName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsPlainNamesAsTyped_data();
    void keepsPlainNamesAsTyped();
    void escapesCharactersNoFileNameMayHold_data();
    void escapesCharactersNoFileNameMayHold();
    void givesOneComponentInsideTheFolder_data();
    void givesOneComponentInsideTheFolder();
    void givesDistinctNamesDistinctFiles();
    void shortensLongNamesWithDigest_data();
    void shortensLongNamesWithDigest();
};

void TestPerspectiveFileName::keepsPlainNamesAsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("word") << QStringLiteral("Alpha");
    QTest::newRow("blanks and brackets") << QStringLiteral(" My layout (2) ");
    // The prefix makes the dots harmless: the result is "perspective_...ini", an ordinary file
    // name and no step to the parent folder.
    QTest::newRow("dots") << QStringLiteral("..");
    QTest::newRow("trailing dot") << QStringLiteral("end.");
    QTest::newRow("non-ASCII") << QStringLiteral("Gr\u00FC\u00DFe \u2603 \U0001F600");
    QTest::newRow("longest that fits") << longName(longestKeptName);
}

void TestPerspectiveFileName::keepsPlainNamesAsTyped() {
    QFETCH(QString, name);
    QCOMPARE(fileNameOf(name), QStringLiteral("perspective_") + name + iniExtension);
    // ".tmp" is as long as ".ini", so the longest name that fits with one also fits with the
    // other.
    QCOMPARE(PerspectiveFileName::forPerspective(name, QStringLiteral(".tmp")),
             QStringLiteral("perspective_") + name + QStringLiteral(".tmp"));
}

void TestPerspectiveFileName::escapesCharactersNoFileNameMayHold_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("a%2Fb");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a%5Cb");
    QTest::newRow("colon") << QStringLiteral("a:b") << QStringLiteral("a%3Ab");
    QTest::newRow("star") << QStringLiteral("*") << QStringLiteral("%2A");
    QTest::newRow("question mark") << QStringLiteral("?") << QStringLiteral("%3F");
    QTest::newRow("quote") << QStringLiteral("\"") << QStringLiteral("%22");
    QTest::newRow("angle brackets") << QStringLiteral("<>") << QStringLiteral("%3C%3E");
    QTest::newRow("bar") << QStringLiteral("|") << QStringLiteral("%7C");
    QTest::newRow("escape character") << QStringLiteral("50%") << QStringLiteral("50%25");
    // Without escaping '%' itself, this name would share a file with "a/b".
    QTest::newRow("escape lookalike") << QStringLiteral("a%2Fb") << QStringLiteral("a%252Fb");
    QTest::newRow("nul") << QString(QChar(u'\0')) << QStringLiteral("%00");
    QTest::newRow("tab and newline") << QStringLiteral("\t\n") << QStringLiteral("%09%0A");
    QTest::newRow("delete") << QString(QChar(0x7F)) << QStringLiteral("%7F");
    // The digits are the character's code, not its UTF-8 bytes, which would be C2 85.
    QTest::newRow("C1 control") << QString(QChar(0x85)) << QStringLiteral("%85");
    // A lone surrogate has no valid UTF-8 form, so it is written as 'u' and four digits. The 'u'
    // is no hex digit, which keeps this form apart from the two-digit one.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) << QStringLiteral("%uD83D");
    QTest::newRow("lone low surrogate") << QStringLiteral("a") + QChar(0xDE00) << QStringLiteral("a%uDE00");
    // Low before high forms no pair, so both halves are escaped; in the right order they make one
    // character, which is kept.
    QTest::newRow("swapped pair") << QString(QChar(0xDE00)) + QChar(0xD83D) << QStringLiteral("%uDE00%uD83D");
}

void TestPerspectiveFileName::escapesCharactersNoFileNameMayHold() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(fileNameOf(name), QStringLiteral("perspective_") + expected + iniExtension);
}

void TestPerspectiveFileName::givesOneComponentInsideTheFolder_data() {
    QTest::addColumn<QString>("name");
    const QStringList names = awkwardNames();
    // The index keeps row tags unique where the first 30 characters agree, as in the runs of 'x'.
    // Percent encoding keeps control characters out of the tags.
    for (int i = 0; i < names.size(); ++i)
        QTest::addRow("%d: %s", i, names.at(i).left(30).toUtf8().toPercentEncoding().constData())
            << names.at(i);
}

void TestPerspectiveFileName::givesOneComponentInsideTheFolder() {
    QFETCH(QString, name);
    const QString fileName = fileNameOf(name);
    QVERIFY(fileName.startsWith(QStringLiteral("perspective_")));
    QVERIFY(fileName.endsWith(iniExtension));
    // The path is worked out from the text alone. An unescaped slash would show here:
    // "folder/perspective_a/b.ini" has the path "folder/perspective_a".
    QCOMPARE(QFileInfo(QStringLiteral("folder/") + fileName).dir().path(), QStringLiteral("folder"));
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1F\\x7F-\\x9F]"));
    QVERIFY2(!fileName.contains(forbidden), qPrintable(fileName));
    QVERIFY(hasOnlyCompleteEscapes(fileName));
    const QByteArray bytes = fileName.toUtf8();
    QVERIFY(bytes.size() <= PerspectiveFileName::MaxFileNameBytes);
    // The round trip fails if a lone surrogate is left in the name, for instance by a cut through
    // the middle of a pair.
    QCOMPARE(QString::fromUtf8(bytes), fileName);
}

void TestPerspectiveFileName::givesDistinctNamesDistinctFiles() {
    const QStringList names = awkwardNames();
    QSet<QString> fileNames;
    for (const QString& name : names)
        fileNames.insert(fileNameOf(name));
    // Two names that share a file would leave the set smaller than the list.
    QCOMPARE(fileNames.size(), names.size());
}

void TestPerspectiveFileName::shortensLongNamesWithDigest_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedStart");
    // The expected start is a lower bound, not the exact cut. Prefix, "%#", digest and extension
    // take 12 + 2 + 64 + 4 = 82 bytes, and the rest is available to the name.
    QTest::newRow("one byte too long") << longName(longestKeptName + 1) << longName(100);
    QTest::newRow("very long") << longName(100000) << longName(100);
    QTest::newRow("three-byte characters") << longName(100, QChar(0x20AC)) << longName(40, QChar(0x20AC));
    // The limit applies after escaping: 100 bars are 100 bytes as typed but 300 as "%7C".
    QTest::newRow("escapes") << longName(100, u'|') << QStringLiteral("%7C").repeated(40);
    QTest::newRow("surrogate pairs") << QStringLiteral("\U0001F600").repeated(70)
                                     << QStringLiteral("\U0001F600").repeated(30);
}

void TestPerspectiveFileName::shortensLongNamesWithDigest() {
    QFETCH(QString, name);
    QFETCH(QString, expectedStart);
    const QString fileName = fileNameOf(name);
    QVERIFY(fileName.toUtf8().size() <= PerspectiveFileName::MaxFileNameBytes);
    QVERIFY2(fileName.startsWith(QStringLiteral("perspective_") + expectedStart), qPrintable(fileName));
    QVERIFY(fileName.contains(digestEnding));
    QVERIFY(hasOnlyCompleteEscapes(fileName));

    QString sameStartOtherEnd = name;
    // The change lies beyond the expected start, so the digest has to tell the two names apart. In
    // the surrogate pair row it replaces a low surrogate and leaves the high one alone before 'z'.
    sameStartOtherEnd[sameStartOtherEnd.size() - 1] = u'z';
    QVERIFY(fileNameOf(sameStartOtherEnd) != fileName);
    // The working copy's name is cut to the same length as the stored file's.
    QCOMPARE(PerspectiveFileName::forPerspective(name, QStringLiteral(".tmp")).chopped(4),
             fileName.chopped(4));
}

// String handling needs no GUI, so a core application is enough. The moc file is included because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPerspectiveFileName)
#include "tst_perspectivefilename.moc"

/*
 * Checks that installing a translator for a locale changes the library's texts, in widgets that
 * already exist as well as in texts made later. One data-driven test looks at what
 * installTranslator returns and at a single error text of the codec. The other builds a layout in
 * which all the named buttons can be found, then switches the language and back and compares
 * tooltips, a tab menu, an undo text and the error text. The installed translator outlasts the
 * test function that chose it, so English is put back after each row.
 */
#include "support/DockFixture.h"

#include <qtmorvex/DockAreaTitleBar.h>
#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/DockWidgetTab.h>
#include <qtmorvex/LayoutStateCodec.h>
#include <qtmorvex/Translator.h>

#include <QtGui/QContextMenuEvent>
#include <QtGui/QUndoStack>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

using namespace mvx;

namespace {

// The icon buttons whose tooltips name what they do: the area's title bar,
// a tab, a floating window's title bar and the auto-hide panel.
const QStringList ButtonNames = {
    "tabsMenuButton",      "dockAreaUndockButton", "dockAreaAutoHideButton",
    "dockAreaCloseButton", "tabCloseButton",       "floatingTitleBarCloseButton",
    "autoHidePinButton",   "autoHideCloseButton",  "floatingTitleBarMaximizeButton",
};

QStringList buttonToolTips() {
    // A button that no window holds gives a placeholder with its name instead of being left out.
    // The result so keeps the length and order of ButtonNames, and a failed comparison shows which
    // button was missing.
    QStringList toolTips;
    for (const QString& name : ButtonNames) {
        QToolButton* found = nullptr;
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Floating windows are top-level widgets too, so every window is searched until one has a
        // button of this name.
        for (auto window = windows.cbegin(); !found && window != windows.cend(); ++window)
            found = (*window)->findChild<QToolButton*>(name);
        toolTips << (found ? found->toolTip() : QStringLiteral("<no %1>").arg(name));
    }
    return toolTips;
}

QStringList tabMenuEntries(CDockWidgetTab* tab) {
    QStringList entries;
    // Queued before the event is sent, because a menu that runs its own event loop keeps sendEvent
    // from returning until it closes. The timer fires inside that loop, reads the entries and
    // closes the menu.
    QTimer::singleShot(0, tab, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions()) {
            // Disabled entries are listed as well; only separators are left out.
            if (!action->isSeparator())
                entries << action->text();
        }
        menu->close();
    });
    const QPoint pos = tab->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, tab->mapToGlobal(pos));
    QApplication::sendEvent(tab, &event);
    return entries;
}

QString decodeError(const QByteArray& data) {
    // Only the reason matters here, so the decoded layout is dropped.
    QString error;
    LayoutStateCodec::decode(data, 0, &error);
    return error;
}

// Same order as ButtonNames, since the lists are compared index by index: the seventh name,
// autoHidePinButton, goes with "Dock".
const QStringList EnglishToolTips = {
    "List All Tabs", "Detach Tabs", "Auto-Hide (Ctrl: All Tabs)",
    "Close Tabs",    "Close Tab",   "Close Window",
    "Dock",          "Close",       "Maximize Window",
};
const QStringList EnglishTabMenu = {"Float", "Close", "Close Others"};
const QString EnglishMarkerError = "the data is not a layout state (wrong marker)";

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void installsForLocale_data();
    void installsForLocale();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
};

void TestTranslations::cleanup() {
    // QtTest calls this after every data row, failed ones included, so a row that stops early does
    // not hand its language to the next.
    installTranslator(QLocale(QLocale::English));
}

void TestTranslations::installsForLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("markerError");

    QTest::newRow("German") << "de_DE" << true << "die Daten sind keine Anordnung (falsche Kennung)";
    // Expects the same text as de_DE: another territory gets the translation of its language.
    QTest::newRow("German of Austria")
        << "de_AT" << true << "die Daten sind keine Anordnung (falsche Kennung)";
    QTest::newRow("French of Canada")
        << "fr_CA" << true << "les données ne sont pas un état de disposition (marqueur incorrect)";
    QTest::newRow("English needs none") << "en_US" << false << EnglishMarkerError;
    QTest::newRow("Japanese is not there") << "ja_JP" << false << EnglishMarkerError;
}

// A second call replaces the first: after German, a locale without a
// translation brings back the English texts instead of keeping German.
void TestTranslations::installsForLocale() {
    QFETCH(QString, locale);
    QFETCH(bool, installed);
    QFETCH(QString, markerError);
    installTranslator(QLocale(QLocale::German));
    // The result tells whether a translation was found, not whether texts changed: for ja_JP it is
    // false although German gives way to English.
    QCOMPARE(installTranslator(QLocale(locale)), installed);
    QCOMPARE(decodeError("not a layout"), markerError);
}

void TestTranslations::textsFollowTheLanguage_data() {
    // toolTips follows the order of ButtonNames, and closeStep is the undo text that closing a
    // leaves.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("toolTips");
    QTest::addColumn<QStringList>("tabMenu");
    QTest::addColumn<QString>("closeStep");
    QTest::addColumn<QString>("markerError");

    // clang-format off
    QTest::newRow("German") << QLocale(QLocale::German)
        << QStringList{"Alle Reiter auflisten", "Reiter abdocken", "Automatisch ausblenden (Strg: alle Reiter)",
                       "Alle Reiter schließen", "Reiter schließen", "Fenster schließen", "Andocken", "Schließen",
                       "Fenster maximieren"}
        << QStringList{"Abdocken", "Schließen", "Andere schließen"}
        << "a schließen"
        << "die Daten sind keine Anordnung (falsche Kennung)";
    // The escape is a no-break space before the colon, written out because it would look like a
    // plain space.
    QTest::newRow("French") << QLocale(QLocale::French)
        << QStringList{"Lister tous les onglets", "Détacher les onglets",
                       "Masquer automatiquement (Ctrl\u00a0: tous les onglets)", "Fermer les onglets",
                       "Fermer l'onglet", "Fermer la fenêtre", "Ancrer", "Fermer", "Agrandir la fenêtre"}
        << QStringList{"Détacher", "Fermer", "Fermer les autres"}
        << "Fermer a"
        << "les données ne sont pas un état de disposition (marqueur incorrect)";
    // clang-format on
}

// Widgets made before the switch take the new texts at once; menus, undo
// steps and the codec's reasons are made in the language of the moment.
void TestTranslations::textsFollowTheLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, toolTips);
    QFETCH(QStringList, tabMenu);
    QFETCH(QString, closeStep);
    QFETCH(QString, markerError);
    DockFixture w;
    // Each step supplies some of the buttons: a and b share an area with tabs, c gets a floating
    // window with its title bar, and d, once pinned and slid out by the click, shows the auto-hide
    // panel.
    w.place(QStringLiteral("a C; b C@a; c R; d B"));
    w.dockWidget("c")->setFloating(true);
    w.dockWidget("d")->setAutoHide(true);
    QTest::mouseClick(w.manager->findChild<QWidget*>(QStringLiteral("sideBarTab")), Qt::LeftButton);
    // Without its flag the pin button shows nowhere: it is made when asked for.
    QVERIFY(w.dockWidget("a")->dockAreaWidget()->titleBar()->autoHideButton());
    // Compared before the switch, so a button that cannot be found fails here and is not mistaken
    // for a missing translation.
    QCOMPARE(buttonToolTips(), EnglishToolTips);

    QVERIFY(installTranslator(locale));
    // Qt posts the change of language to the windows.
    QTRY_COMPARE(buttonToolTips(), toolTips);
    QCOMPARE(tabMenuEntries(w.dockWidget("a")->tabWidget()), tabMenu);
    w.dockWidget("a")->toggleView(false);
    QCOMPARE(w.manager->undoStack()->undoText(), closeStep);
    QCOMPARE(decodeError("not a layout"), markerError);

    installTranslator(QLocale(QLocale::English));
    QTRY_COMPARE(buttonToolTips(), EnglishToolTips);
    // a is closed by now, so the menu is asked of b.
    QCOMPARE(tabMenuEntries(w.dockWidget("b")->tabWidget()), EnglishTabMenu);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"

/*
 * Checks the tree of nested groups in the demo window: the names and settings keys of groups, the
 * names that are refused, what floating and dissolving do to the tree, and the order in which
 * managers are walked. The fixture is built afresh for each test and data row, and the result is
 * compared with a layout dump or with lists of names and keys. The last two tests build small
 * trees of their own. Calls that open a message box block until it closes, so a DialogScript is
 * set up before them.
 */
#include "DemoWindowFixture.h"
#include "DialogScript.h"
#include "GroupTree.h"
#include "MenuOutline.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockWidget.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

using QtMvxUtl::DockInDockManager;
using QtMvxUtl::DockInDockWidget;

namespace {

// The dump ends its last line with a line break too, hence the one added after the join.
QString lines(const QStringList& text) {
    return text.join('\n') + '\n';
}

// Each level of the dump is three spaces deeper than the one above. With an indent of three,
// "Group: Group 0" is one level in, its panels are six spaces in and those of SubGroup 0 nine.
QStringList group0Dump(const QString& indent) {
    return {indent + "Group: Group 0",        indent + "   ZInner 0/0",         indent + "   ZInner 0/1",
            indent + "   ZInner 0/2",         indent + "   Group: SubGroup 0", indent + "      SubInner 0/0",
            indent + "      SubInner 0/1",    indent + "      SubInner 0/2"};
}

QStringList group1Dump() {
    return {"   Group: Group 1",      "      ZInner 1/0",         "      ZInner 1/1",    "      ZInner 1/2",
            "      Group: SubGroup 1", "         SubInner 1/0", "         SubInner 1/1", "         SubInner 1/2"};
}

// SubGroup 0 as it looks once Group 0 is dissolved: directly under the top level, three spaces
// further left than in group0Dump.
QStringList subGroup0Dump() {
    return {"   Group: SubGroup 0", "      SubInner 0/0", "      SubInner 0/1", "      SubInner 0/2"};
}

// The top-level group has no name, so its line ends after "Group: ".
const QStringList topLabelsDump = {"Group: ", "   Top label 0", "   Top label 1", "   Top label 2"};

QString demoDump() {
    return lines(topLabelsDump + group0Dump("   ") + group1Dump());
}

// Each entry pairs a dock widget with the key of the manager it was listed under, so one reported
// for the wrong manager shows up in the comparison.
QStringList treeEntries(DockInDockWidget& root) {
    QStringList result;
    for (const auto& [manager, dockWidget] : root.groupManager()->dockWidgetsInTree(true, true))
        result << manager->settingsGroupKey() + ": " + dockWidget->objectName();
    return result;
}

} // namespace

// Qt Test runs each slot once per row of the table that the slot of the same name ending in _data
// fills. The helpers at the end reach the window through m_demo, which is set only between init
// and cleanup.
class TestGroups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void demoWindow();
    void demoTree();
    void settingsKeys_data();
    void settingsKeys();
    void groupNameFromSettingsKey_data();
    void groupNameFromSettingsKey();

    void addPanelRefusesUsedName_data();
    void addPanelRefusesUsedName();
    void checkGroupName_data();
    void checkGroupName();
    void addChildGroupRefusesBadName_data();
    void addChildGroupRefusesBadName();
    void floatingGroupsStayInTree_data();
    void floatingGroupsStayInTree();
    void addPanelRefusesNameOfUndockedPanel_data();
    void addPanelRefusesNameOfUndockedPanel();

    void dissolveGroup_data();
    void dissolveGroup();
    void dissolveFloatingGroup_data();
    void dissolveFloatingGroup();
    void dissolveGroupKeepsClosedAndFloatingPanels();

    void dumpLayout_data();
    void dumpLayout();

    void managersInTreeFollowsAreaOrder_data();
    void managersInTreeFollowsAreaOrder();
    void moveIntoGroupWithoutAreas();

private:
    DockInDockWidget& root() { return m_demo->rootGroup(); }
    // An empty name stands for the top-level group, which lets the data rows name any group in a
    // single column. A name not in the tree is a mistake in the test and trips the assertion.
    DockInDockWidget& group(const QString& name) {
        DockInDockWidget* found = name.isEmpty() ? &root() : findGroup(root(), name);
        Q_ASSERT(found);
        return *found;
    }

    // Looks through the whole tree, so panels of subgroups and the dock widgets that host groups
    // can be floated as well. A failed QVERIFY returns from this helper only; the calling test is
    // marked as failed but runs on.
    void setFloating(const QString& dockWidgetName) {
        mvx::CDockWidget* dockWidget = locate(root(), dockWidgetName).second;
        QVERIFY(dockWidget);
        dockWidget->setFloating(true);
        QVERIFY(dockWidget->isFloating());
    }

    std::unique_ptr<DemoWindowFixture> m_demo;
};

// Called before each test and before each data row, so no row sees the changes of the one before
// it.
void TestGroups::init() {
    m_demo = std::make_unique<DemoWindowFixture>();
}

// The old fixture has to go before init makes the next. Replaced by assignment alone, it would be
// destroyed after the new one was built, and its destructor would then switch the working
// directory away from the new window's folder.
void TestGroups::cleanup() {
    m_demo.reset();
}

void TestGroups::demoWindow() {
    QCOMPARE(m_demo->window().size(), QSize(400, 400));
    QCOMPARE(root().objectName(), QString());
    // The top-level group is nameless and is its own topLevelGroup, so a walk upwards ends here.
    QVERIFY(root().isRootGroup());
    QCOMPARE(root().topLevelGroup(), &root());
    QVERIFY(root().groupEditingAllowed());
    QVERIFY(root().perspectivesManager());

    auto* label = qobject_cast<QLabel*>(root().groupManager()->findDockWidget("Top label 0")->widget());
    QVERIFY(label);
    QCOMPARE(label->text(), QString("Lorem ipsum dolor sit amet, consectetuer adipiscing elit. "));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

void TestGroups::demoTree() {
    // The walk starts with the manager itself and goes depth first: SubGroup 0 comes right after
    // Group 0 and before Group 1.
    const auto managers = root().groupManager()->managersInTree(true, true);
    QCOMPARE(settingsKeysOf(managers),
             QStringList({"Top", "Child-Group 0", "Child-SubGroup 0", "Child-Group 1", "Child-SubGroup 1"}));
    // Groups at any depth share the top-level group and its perspectives manager.
    for (DockInDockManager* manager : managers) {
        DockInDockWidget* group = manager->hostWidget();
        QCOMPARE(group->groupManager(), manager);
        QCOMPARE(group->topLevelGroup(), &root());
        QCOMPARE(group->perspectivesManager(), root().perspectivesManager());
        QVERIFY(group->groupEditingAllowed());
    }

    // Unlike in the dump, the dock widgets of one manager stay together here: Group 0 and Group 1
    // are both listed as dock widgets of "Top" before the first entry from inside Group 0.
    QCOMPARE(treeEntries(root()),
             QStringList({"Top: Top label 0",
                          "Top: Top label 1",
                          "Top: Top label 2",
                          "Top: Group 0",
                          "Top: Group 1",
                          "Child-Group 0: ZInner 0/0",
                          "Child-Group 0: ZInner 0/1",
                          "Child-Group 0: ZInner 0/2",
                          "Child-Group 0: SubGroup 0",
                          "Child-SubGroup 0: SubInner 0/0",
                          "Child-SubGroup 0: SubInner 0/1",
                          "Child-SubGroup 0: SubInner 0/2",
                          "Child-Group 1: ZInner 1/0",
                          "Child-Group 1: ZInner 1/1",
                          "Child-Group 1: ZInner 1/2",
                          "Child-Group 1: SubGroup 1",
                          "Child-SubGroup 1: SubInner 1/0",
                          "Child-SubGroup 1: SubInner 1/1",
                          "Child-SubGroup 1: SubInner 1/2"}));

    // A group's hosting dock widget carries the group's name, and the group is its content.
    for (const auto& [manager, dockWidget] : root().groupManager()->dockWidgetsInTree(true, true)) {
        DockInDockManager* nested = DockInDockManager::nestedManagerOf(dockWidget);
        if (nested)
            QCOMPARE(nested->hostObjectName(), dockWidget->objectName());
        // The word "Group" can serve as the test because the names of the demo's panels, such as
        // "ZInner 0/0" or "Top label 0", do not contain it.
        QCOMPARE(nested != nullptr, dockWidget->objectName().contains("Group"));
    }

    // Names are sorted within each group, so "SubGroup 0" stands before "ZInner 0/0" although the
    // tree lists it after the panels.
    const QMap<QString, QStringList> expected = {
        {"Child-Group 0", {"SubGroup 0", "ZInner 0/0", "ZInner 0/1", "ZInner 0/2"}},
        {"Child-Group 1", {"SubGroup 1", "ZInner 1/0", "ZInner 1/1", "ZInner 1/2"}},
        {"Child-SubGroup 0", {"SubInner 0/0", "SubInner 0/1", "SubInner 0/2"}},
        {"Child-SubGroup 1", {"SubInner 1/0", "SubInner 1/1", "SubInner 1/2"}},
        {"Top", {"Group 0", "Group 1", "Top label 0", "Top label 1", "Top label 2"}}};
    QCOMPARE(root().groupManager()->dockWidgetNamesByGroup(), expected);
}

void TestGroups::settingsKeys_data() {
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("key");
    QTest::newRow("top level") << QString() << "Top";
    QTest::newRow("nested") << "Alpha" << "Child-Alpha";
    // The prefix is added even to a name that already starts with it. Otherwise groups "X" and
    // "Child-X" would share the key "Child-X".
    QTest::newRow("name with the prefix") << "Child-X" << "Child-Child-X";
}

void TestGroups::settingsKeys() {
    QFETCH(QString, groupName);
    QFETCH(QString, key);
    mvx::CDockAreaWidget* area = nullptr;
    DockInDockWidget* group = groupName.isEmpty() ? &root() : root().addChildGroup(groupName, area);
    QVERIFY(group);
    QCOMPARE(group->groupManager()->settingsGroupKey(), key);
    // The key leads back to the group's name, except at the top level: that group has no name, and
    // its key "Top" comes back unchanged.
    QCOMPARE(DockInDockManager::groupNameFromSettingsKey(key), groupName.isEmpty() ? QString("Top") : groupName);
}

// The prefix counts only at the start and in its exact case, and it is removed once:
// "Child-Child-" gives "Child-". A key without it comes back as it is.
void TestGroups::groupNameFromSettingsKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("groupName");
    QTest::newRow("prefix case differs") << "child-A" << "child-A";
    QTest::newRow("prefix alone") << "Child-" << "";
    QTest::newRow("prefix removed once") << "Child-Child-" << "Child-";
    QTest::newRow("prefix not at start") << "X-Child-A" << "X-Child-A";
}

void TestGroups::groupNameFromSettingsKey() {
    QFETCH(QString, key);
    QFETCH(QString, groupName);
    QCOMPARE(DockInDockManager::groupNameFromSettingsKey(key), groupName);
}

// Panels and groups share one set of names across the whole tree. The rows therefore also propose
// names taken in another branch or on another level than the group that is asked to add the panel.
void TestGroups::addPanelRefusesUsedName_data() {
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("panelName");
    QTest::newRow("group name, at top") << QString() << "Group 0";
    QTest::newRow("group name, deeper") << "SubGroup 1" << "Group 0";
    QTest::newRow("panel of another group") << "Group 0" << "SubInner 1/2";
    QTest::newRow("panel of the same group") << "SubGroup 0" << "SubInner 0/0";
}

void TestGroups::addPanelRefusesUsedName() {
    QFETCH(QString, groupName);
    QFETCH(QString, panelName);
    // A refused panel stays with the caller, so the test owns it; the null parent checked below
    // shows that no dock widget took it over.
    auto panel = std::make_unique<QLabel>();
    DialogScript script({DialogScript::press(QMessageBox::Ok)});

    QCOMPARE(group(groupName).addPanel(panel.get(), panelName, nullptr), nullptr);

    QCOMPARE(script.transcript(), QStringList("critical|Error|Name '" + panelName + "' already in use|Ok*"));
    QCOMPARE(panel->parent(), nullptr);
    QCOMPARE(dumpOf(root()), demoDump());
}

// An empty error means that the name may be used. The check compares with names of groups only,
// and only within the subtree of the group that is asked: "Top label 0" passes as a panel's name,
// and from Group 0 so does "SubGroup 1", which belongs to Group 1.
void TestGroups::checkGroupName_data() {
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("error");
    const QString none;
    QTest::newRow("empty") << none << "" << "Group must have a non-empty name";
    QTest::newRow("used at top") << none << "Group 0" << "Group name 'Group 0' already used";
    QTest::newRow("used deeper") << none << "SubGroup 1" << "Group name 'SubGroup 1' already used";
    QTest::newRow("other case") << none << "group 0" << "";
    QTest::newRow("panel names are free") << none << "Top label 0" << "";
    QTest::newRow("own subtree") << "Group 0" << "SubGroup 0" << "Group name 'SubGroup 0' already used";
    QTest::newRow("outside own subtree") << "Group 0" << "SubGroup 1" << "";
}

void TestGroups::checkGroupName() {
    QFETCH(QString, groupName);
    QFETCH(QString, proposed);
    QFETCH(QString, error);
    QCOMPARE(group(groupName).checkGroupName(proposed), error);
}

void TestGroups::addChildGroupRefusesBadName_data() {
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    const QString top;
    QTest::newRow("empty") << top << "" << "Group must have a non-empty name";
    QTest::newRow("used") << top << "SubGroup 0" << "Group name 'SubGroup 0' already used";
    // The group's dock widget would carry the name of a panel of the tree:
    // refused with the panel check's text, wherever the panel lies.
    QTest::newRow("panel of the same group") << top << "Top label 0" << "Name 'Top label 0' already in use";
    QTest::newRow("panel of the top level, from Group 0")
        << "Group 0" << "Top label 1" << "Name 'Top label 1' already in use";
    QTest::newRow("panel of another subtree") << "SubGroup 0" << "SubInner 1/2"
                                              << "Name 'SubInner 1/2' already in use";
    // Group 1 lies outside the subtree of Group 0, so the group name check lets it pass and the
    // panel check, which covers the whole tree, refuses it. That is why the wording differs from
    // the row "used".
    QTest::newRow("group outside the subtree, from Group 0")
        << "Group 0" << "Group 1" << "Name 'Group 1' already in use";
}

void TestGroups::addChildGroupRefusesBadName() {
    QFETCH(QString, parentName);
    QFETCH(QString, name);
    QFETCH(QString, error);
    DockInDockWidget& parent = group(parentName);
    mvx::CDockAreaWidget* const parentArea = parent.groupManager()->defaultInsertArea();
    // Starts as a real area and not as null, so that the comparison after the call would notice if
    // a refused group had reset it.
    mvx::CDockAreaWidget* area = parentArea;
    // findChildren descends through all levels, so these counts also include widgets that the dump
    // would not show.
    const qsizetype groupWidgetsBefore = root().findChildren<DockInDockWidget*>().size();
    const qsizetype dockWidgetsBefore = root().findChildren<mvx::CDockWidget*>().size();
    DialogScript script({DialogScript::press(QMessageBox::Ok)});

    QCOMPARE(parent.addChildGroup(name, area), nullptr);

    QCOMPARE(script.transcript(), QStringList("critical|Error|" + error + "|Ok*"));
    QCOMPARE(area, parentArea);
    QCOMPARE(dumpOf(root()), demoDump());
    // Nothing made, not even out of sight.
    QCOMPARE(root().findChildren<DockInDockWidget*>().size(), groupWidgetsBefore);
    QCOMPARE(root().findChildren<mvx::CDockWidget*>().size(), dockWidgetsBefore);
}

void TestGroups::floatingGroupsStayInTree_data() {
    QTest::addColumn<QString>("floated");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("proposed");
    // Undocked children follow the docked ones of their manager.
    QTest::newRow("group") << "Group 0"
                           << QStringList{"Top", "Child-Group 1", "Child-SubGroup 1", "Child-Group 0",
                                          "Child-SubGroup 0"}
                           << "Group 0";
    // SubGroup 0 is not floated itself but sits in the floating Group 0. Its name must still count
    // as used, so the search has to go on into floating groups.
    QTest::newRow("inside a floating group")
        << "Group 0"
        << QStringList{"Top", "Child-Group 1", "Child-SubGroup 1", "Child-Group 0", "Child-SubGroup 0"}
        << "SubGroup 0";
    // The order stays as in the demo, since SubGroup 1 is the only child group of Group 1 and has
    // no docked one to fall behind.
    QTest::newRow("subgroup") << "SubGroup 1"
                              << QStringList{"Top", "Child-Group 0", "Child-SubGroup 0", "Child-Group 1",
                                             "Child-SubGroup 1"}
                              << "SubGroup 1";
}

void TestGroups::floatingGroupsStayInTree() {
    QFETCH(QString, floated);
    QFETCH(QStringList, tree);
    QFETCH(QString, proposed);
    setFloating(floated);

    QCOMPARE(settingsKeysOf(root().groupManager()->managersInTree(true, true)), tree);
    QCOMPARE(root().checkGroupName(proposed), "Group name '" + proposed + "' already used");

    // "New group..." checks with the same text and creates nothing.
    QMenu* view = m_demo->viewMenu();
    // menuAction announces the submenus it passes through but not the menu it starts from, so that
    // is done here first.
    aboutToShow(view);
    QAction* newGroup = menuAction(view, {"Organize", "New group..."});
    QVERIFY(newGroup);
    // One answer for each dialog: the prompt gets the used name, the error box is confirmed, and
    // the prompt that comes back is cancelled. Without the last answer the transcript would end in
    // "unanswered".
    DialogScript script({DialogScript::enter(proposed), DialogScript::press(QMessageBox::Ok),
                         DialogScript::cancel()});
    newGroup->trigger();
    const QString prompt = "input|New group...|Enter group name|";
    // The first prompt has an empty field, while the second still holds the refused name, as in
    // "input|New group...|Enter group name|Group 0".
    QCOMPARE(script.transcript(), QStringList({prompt, "critical|Error|Group name '" + proposed + "' already used|Ok*",
                                               prompt + proposed}));
    QCOMPARE(settingsKeysOf(root().groupManager()->managersInTree(true, true)), tree);
}

// The refused name need not be the floated one: in the third row Group 0 floats and the name
// belongs to "ZInner 0/2", a panel inside it.
void TestGroups::addPanelRefusesNameOfUndockedPanel_data() {
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("floated");
    QTest::addColumn<QString>("panelName");
    QTest::newRow("floating panel at top") << QString() << "Top label 1" << "Top label 1";
    QTest::newRow("floating panel of a subgroup") << "Group 1" << "SubInner 0/1" << "SubInner 0/1";
    QTest::newRow("panel of a floating group") << QString() << "Group 0" << "ZInner 0/2";
    QTest::newRow("floating group's name") << "Group 1" << "Group 0" << "Group 0";
}

void TestGroups::addPanelRefusesNameOfUndockedPanel() {
    QFETCH(QString, groupName);
    QFETCH(QString, floated);
    QFETCH(QString, panelName);
    setFloating(floated);
    DockInDockManager* target = group(groupName).groupManager();
    // Names and child widgets are recorded separately, because a dock widget that was created but
    // not registered with the manager would change only the second.
    const QStringList namesBefore = target->dockWidgetsMap().keys();
    const qsizetype childrenBefore = target->findChildren<mvx::CDockWidget*>().size();
    auto panel = std::make_unique<QLabel>();
    DialogScript script({DialogScript::press(QMessageBox::Ok)});

    QCOMPARE(group(groupName).addPanel(panel.get(), panelName, nullptr), nullptr);

    QCOMPARE(script.transcript(), QStringList("critical|Error|Name '" + panelName + "' already in use|Ok*"));
    QCOMPARE(panel->parent(), nullptr);
    QCOMPARE(target->dockWidgetsMap().keys(), namesBefore);
    // No dock widget was made for the refused panel.
    QCOMPARE(target->findChildren<mvx::CDockWidget*>().size(), childrenBefore);
}

// Contents of a dissolved group go to the top level, not to its parent: the panels of SubGroup 0
// leave Group 0 as well. They are docked behind what is already there, so the dump lists them
// last.
void TestGroups::dissolveGroup_data() {
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("dump");
    QTest::newRow("subgroup: panels go to the top level")
        << "SubGroup 0"
        << lines(topLabelsDump + QStringList{"   Group: Group 0", "      ZInner 0/0", "      ZInner 0/1", "      ZInner 0/2"}
                 + group1Dump() + QStringList{"   SubInner 0/0", "   SubInner 0/1", "   SubInner 0/2"});
    // SubGroup 0 moves as one dock widget with its panels still inside, which puts it one level
    // higher in the dump.
    QTest::newRow("group: its subgroup survives whole")
        << "Group 0"
        << lines(topLabelsDump + group1Dump() + QStringList{"   ZInner 0/0", "   ZInner 0/1", "   ZInner 0/2"}
                 + subGroup0Dump());
}

void TestGroups::dissolveGroup() {
    QFETCH(QString, groupName);
    QFETCH(QString, dump);
    // A QPointer turns null when its object is destroyed, so the check right after the call shows
    // that the group is deleted by then and not just taken out of the tree.
    QPointer<DockInDockWidget> dissolved = &group(groupName);

    root().dissolveGroup(dissolved);

    QVERIFY(dissolved.isNull());
    QCOMPARE(dumpOf(root()), dump);
    QCOMPARE(root().groupManager()->findDockWidget(groupName), nullptr);

    // The top-level group itself cannot be dissolved.
    root().dissolveGroup(&root());
    QCOMPARE(dumpOf(root()), dump);
}

// The names are in the sorted order in which the map returns its keys. They are the complete list,
// so a leftover entry for the dissolved group would fail the comparison.
void TestGroups::dissolveFloatingGroup_data() {
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QStringList>("topLevelNames");
    QTest::newRow("subgroup") << "SubGroup 0"
                              << QStringList{"Group 0",      "Group 1",      "SubInner 0/0", "SubInner 0/1",
                                             "SubInner 0/2", "Top label 0",  "Top label 1",  "Top label 2"};
    // The panels of SubGroup 0 are absent from the list because they stay inside their subgroup,
    // which moves up as a whole.
    QTest::newRow("group with subgroup")
        << "Group 0"
        << QStringList{"Group 1",     "SubGroup 0",  "Top label 0", "Top label 1",
                       "Top label 2", "ZInner 0/0",  "ZInner 0/1",  "ZInner 0/2"};
}

void TestGroups::dissolveFloatingGroup() {
    QFETCH(QString, groupName);
    QFETCH(QStringList, topLevelNames);
    // Floating takes the group's dock widget out of the docked areas, so dissolving has to find it
    // and its contents without relying on them.
    setFloating(groupName);
    QPointer<DockInDockWidget> dissolved = &group(groupName);

    root().dissolveGroup(dissolved);

    QVERIFY(dissolved.isNull());
    // Both the group and the dock widget that hosted it must be gone, and each is looked up in the
    // whole tree.
    QCOMPARE(findGroup(root(), groupName), nullptr);
    QCOMPARE(locate(root(), groupName).second, nullptr);
    QCOMPARE(root().groupManager()->dockWidgetsMap().keys(), topLevelNames);
}

void TestGroups::dissolveGroupKeepsClosedAndFloatingPanels() {
    DockInDockManager* subGroup = group("SubGroup 0").groupManager();
    // Holds each dock widget and its content separately, so the loss of either shows as a null
    // pointer. Collected before the panels are closed or floated.
    QList<QPointer<QWidget>> panels;
    for (mvx::CDockWidget* dockWidget : subGroup->dockWidgetsMap())
        panels << dockWidget << dockWidget->widget();
    // Leaves the three panels in three states: 0/0 docked, 0/1 closed and 0/2 floating.
    subGroup->findDockWidget("SubInner 0/1")->toggleView(false);
    subGroup->findDockWidget("SubInner 0/2")->setFloating(true);
    // Makes sure that the case is a real one: the ordered list leaves the floating panel out, so a
    // dissolve that moved only the panels on that list would lose it.
    QVERIFY(!namesOf(subGroup->orderedDockWidgets()).contains("SubInner 0/2"));

    root().dissolveGroup(&group("SubGroup 0"));

    for (const QPointer<QWidget>& panel : panels)
        QVERIFY(!panel.isNull());
    const QStringList topNames = root().groupManager()->dockWidgetsMap().keys();
    for (const QString& name : QStringList{"SubInner 0/0", "SubInner 0/1", "SubInner 0/2"})
        QVERIFY2(topNames.contains(name), qPrintable(name));
    QCOMPARE(findGroup(root(), "SubGroup 0"), nullptr);
}

void TestGroups::dumpLayout_data() {
    QTest::addColumn<QString>("floated");
    QTest::addColumn<QString>("dump");
    QTest::newRow("demo") << QString() << demoDump();
    // A panel outside the docked areas is listed after everything else and marked "(closed)", even
    // though here it is floating. A group in that position also comes last, but with its contents
    // and without the mark.
    QTest::newRow("panel in no docked area")
        << "Top label 1"
        << lines(QStringList{"Group: ", "   Top label 0", "   Top label 2"} + group0Dump("   ") + group1Dump()
                 + QStringList{"   Top label 1 (closed)"});
    QTest::newRow("group in no docked area: dumped as a group")
        << "Group 0" << lines(topLabelsDump + group1Dump() + group0Dump("   "));
}

void TestGroups::dumpLayout() {
    QFETCH(QString, floated);
    QFETCH(QString, dump);
    // Asks the manager of the top level only, so the column can name just the top-level dock
    // widgets; an empty name leaves the demo as it is.
    if (!floated.isEmpty())
        root().groupManager()->findDockWidget(floated)->setFloating(true);
    QCOMPARE(dumpOf(root()), dump);
}

void TestGroups::managersInTreeFollowsAreaOrder_data() {
    QTest::addColumn<bool>("moveABehindC");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("children");
    // B is a child of A and follows it wherever A goes. With A moved behind C, the walk changes
    // from A, B, C to C, A, B.
    QTest::newRow("as created") << false << QStringList{"Top", "Child-A", "Child-B", "Child-C"}
                                << QStringList{"Child-A", "Child-C"};
    QTest::newRow("A moved behind C") << true << QStringList{"Top", "Child-C", "Child-A", "Child-B"}
                                      << QStringList{"Child-C", "Child-A"};
}

void TestGroups::managersInTreeFollowsAreaOrder() {
    QFETCH(bool, moveABehindC);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, children);
    // A separate tree without the demo window, so that A, B and C are the only groups below the
    // top level.
    DockInDockWidget top(nullptr, true, nullptr);
    mvx::CDockAreaWidget* area = nullptr;
    DockInDockWidget* a = top.addChildGroup("A", area);
    top.addChildGroup("C", area);
    mvx::CDockAreaWidget* insideA = nullptr;
    a->addChildGroup("B", insideA);
    // The target is the manager that already holds A, so the move changes no membership and only
    // docks A again, behind C.
    if (moveABehindC)
        DockInDockManager::moveDockWidget(top.groupManager()->findDockWidget("A"), top.groupManager());

    QCOMPARE(settingsKeysOf(top.groupManager()->managersInTree(true, true)), tree);
    // With both flags false the list holds direct children only: the manager itself is left out,
    // and so is B, which is one level deeper.
    QCOMPARE(settingsKeysOf(top.groupManager()->managersInTree(false, false)), children);
    // Groups without dock widgets are listed too, with an empty list. The map is the same for both
    // rows because it does not record the order of the areas.
    const QMap<QString, QStringList> names = {{"Top", {"A", "C"}}, {"Child-A", {"B"}}, {"Child-B", {}}, {"Child-C", {}}};
    QCOMPARE(top.groupManager()->dockWidgetNamesByGroup(), names);
}

void TestGroups::moveIntoGroupWithoutAreas() {
    DockInDockWidget tree(nullptr, true, nullptr);
    mvx::CDockAreaWidget* area = nullptr;
    DockInDockManager* empty = tree.addChildGroup("Empty", area)->groupManager();
    tree.addPanel(new QLabel, "Panel", nullptr);
    // Confirms the starting point: a group that has just been created has no area to insert into,
    // so the move below has to manage without one.
    QCOMPARE(empty->defaultInsertArea(), nullptr);

    DockInDockManager::moveDockWidget(tree.groupManager()->findDockWidget("Panel"), empty);

    // The move gave the group its first area, and the top level is left with nothing but the dock
    // widget that hosts the group.
    QCOMPARE(namesOf(empty->orderedDockWidgets()), QStringList("Panel"));
    QVERIFY(empty->defaultInsertArea());
    QCOMPARE(namesOf(tree.groupManager()->orderedDockWidgets()), QStringList("Empty"));
}

QTEST_MAIN(TestGroups)
#include "tst_groups.moc"

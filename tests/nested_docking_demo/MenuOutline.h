#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QMenu>

// One menu level as the user reads it: "---" for a separator, a trailing " >"
// for a submenu.
inline QStringList menuTexts(QMenu* menu) {
    QStringList result;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            result << "---";
        else if (action->menu())
            result << action->text() + " >";
        else
            result << action->text();
    }
    return result;
}

inline void aboutToShow(QMenu* menu);

// The action reached by following the texts of path from menu, opening each
// submenu on the way as the user does; null when an entry is missing or
// ambiguous.
inline QAction* menuAction(QMenu* menu, const QStringList& path) {
    QAction* found = nullptr;
    for (const QString& text : path) {
        if (!menu)
            return nullptr;
        found = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->text() != text)
                continue;
            if (found)
                return nullptr;
            found = action;
        }
        if (!found)
            return nullptr;
        menu = found->menu();
        if (menu)
            aboutToShow(menu);
    }
    return found;
}

inline QMenu* subMenu(QMenu* menu, const QStringList& path) {
    QAction* action = menuAction(menu, path);
    return action ? action->menu() : nullptr;
}

// What the menu bar does right before it opens the menu.
inline void aboutToShow(QMenu* menu) {
    emit menu->aboutToShow();
}

/*
 * Reads a folder of saved perspectives straight from disk and reports where the index and the
 * stored files disagree. damageIn gets the perspectives and their groups from indexedPerspectives
 * and passes each to damageOf, which opens the perspective's own file and decodes the layouts in
 * it. Only perspectives that the index lists are looked at.
 */
#pragma once

#include "PerspectiveFileName.h"

#include <qtmorvex/LayoutStateCodec.h>
#include <qtmorvex/PerspectiveStore.h>

#include <QtCore/QMap>
#include <QtCore/QSettings>
#include <QtCore/QStringList>

// The perspectives an index file lists, with the group lists of each.
using IndexedPerspectives = QMap<QString, QMap<QString, QStringList>>;

inline IndexedPerspectives indexedPerspectives(const QString& folder) {
    IndexedPerspectives result;
    QSettings index(folder + QStringLiteral("/perspectives.ini"), QSettings::IniFormat);
    // A missing index file reads as an array of size 0 and gives an empty result.
    const int size = index.beginReadArray(QStringLiteral("Perspectives"));
    for (int element = 0; element < size; ++element) {
        index.setArrayIndex(element);
        // The subscript creates the entry at once, so a perspective without groups is still
        // listed.
        QMap<QString, QStringList>& groups = result[index.value(QStringLiteral("Name")).toString()];
        index.beginGroup(QStringLiteral("Group"));
        for (const QString& key : index.allKeys())
            groups.insert(key, index.value(key).toStringList());
        // Has to close the group before the next round, as setArrayIndex works on the innermost
        // open section, which must be the array.
        index.endGroup();
    }
    index.endArray();
    return result;
}

inline QString storedFileOf(const QString& folder, const QString& perspectiveName) {
    return folder + u'/' +
           QtMvxUtl::PerspectiveFileName::forPerspective(perspectiveName, QStringLiteral(".ini"));
}

// Empty when the perspective's stored file holds an intact layout for exactly
// the groups the index lists for it; otherwise what is wrong.
inline QString damageOf(const QString& folder, const QString& perspectiveName,
                        const QStringList& settingsKeys) {
    QSettings stored(storedFileOf(folder, perspectiveName), QSettings::IniFormat);
    QStringList groups = stored.childGroups();
    // settingsKeys comes from the keys of a QMap and is therefore ascending; the file's groups are
    // sorted to match, so only a missing or extra group makes the lists differ.
    groups.sort();
    if (groups != settingsKeys)
        return QStringLiteral("%1: the stored file has groups %2, the index lists %3")
            .arg(perspectiveName, groups.join(u','), settingsKeys.join(u','));
    for (const QString& settingsKey : settingsKeys) {
        // A new store for each group: in a shared one, a layout loaded for an earlier group would
        // hide that this one has none.
        mvx::CPerspectiveStore store;
        stored.beginGroup(settingsKey);
        store.load(stored, [](const QByteArray& state) {
            return mvx::LayoutStateCodec::decode(state, 0).has_value();
        });
        stored.endGroup();
        if (!store.contains(perspectiveName))
            return QStringLiteral("%1: no intact layout for %2").arg(perspectiveName, settingsKey);
    }
    return QString();
}

// What is wrong with any perspective the index lists.
inline QStringList damageIn(const QString& folder) {
    QStringList result;
    const IndexedPerspectives indexed = indexedPerspectives(folder);
    for (auto it = indexed.cbegin(); it != indexed.cend(); ++it) {
        const QString damage = damageOf(folder, it.key(), it.value().keys());
        if (!damage.isEmpty())
            result << damage;
    }
    return result;
}

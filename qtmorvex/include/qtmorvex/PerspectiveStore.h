#pragma once

#include "Export.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QSettings;

namespace mvx {

/// Named layout states of a dock manager, and their home in a settings file.
/// The store knows nothing about the states' format: load() asks the caller
/// which of them are valid.
class MVX_EXPORT CPerspectiveStore {
    Q_GADGET
public:
    /// Replaces a perspective of the same name.
    void insert(const QString& name, const QByteArray& state);
    bool contains(const QString& name) const;
    /// Empty for an unknown name.
    QByteArray value(const QString& name) const;
    void remove(const QString& name);
    void remove(const QStringList& names);
    /// Ascending, case-sensitive.
    QStringList names() const;
    bool isEmpty() const;
    void clear();

    /// Writes every perspective into the group the caller has open, after
    /// removing what an earlier save left there, so nothing stale is read back.
    void save(QSettings& settings) const;
    /// Replaces the store's content with the perspectives of the caller's open
    /// group. Elements without a name or with a state that isValidState
    /// rejects are skipped with a warning each. Returns the number of
    /// perspectives now in the store.
    int load(QSettings& settings, const std::function<bool(const QByteArray&)>& isValidState);

    bool operator==(const CPerspectiveStore& other) const;
    bool operator!=(const CPerspectiveStore& other) const { return !(*this == other); }

private:
    QMap<QString, QByteArray> m_states;
};

} // namespace mvx

/*
 * Keeps named layout states in memory and carries them to and from QSettings as an array of name
 * and state pairs. Saving replaces the stored array as a whole. Loading empties the store first,
 * then takes only elements that exist, bear a name and pass the caller's check on the state, so a
 * bad element is skipped without losing the others.
 */
#include "PerspectiveStore.h"

#include <QtCore/QSettings>

#include <algorithm>

namespace mvx {

namespace {

constexpr QLatin1String ArrayKey("Perspectives");
constexpr QLatin1String NameKey("Name");
constexpr QLatin1String StateKey("State");

// The array's announced size may be anything a file says; only the elements
// that really exist are visited, so a hostile size costs nothing.
QList<int> presentElementIndices(const QStringList& childGroups, int announcedSize) {
    QList<int> indices;
    for (const QString& group : childGroups) {
        bool isNumber = false;
        const int number = group.toInt(&isNumber);
        // Group names count from 1 but setArrayIndex counts from 0, so group "3" becomes index 2.
        // Comparing with the number written back drops spellings such as "03", which would name
        // the same element twice.
        if (isNumber && number >= 1 && number <= announcedSize && group == QString::number(number))
            indices.append(number - 1);
    }
    // Numeric order, where the groups may come as 1, 10, 2: if two elements share a name, the
    // higher-numbered one wins.
    std::sort(indices.begin(), indices.end());
    return indices;
}

} // namespace

void CPerspectiveStore::insert(const QString& name, const QByteArray& state) {
    m_states.insert(name, state);
}

bool CPerspectiveStore::contains(const QString& name) const {
    return m_states.contains(name);
}

QByteArray CPerspectiveStore::value(const QString& name) const {
    return m_states.value(name);
}

void CPerspectiveStore::remove(const QString& name) {
    m_states.remove(name);
}

void CPerspectiveStore::remove(const QStringList& names) {
    for (const QString& name : names)
        remove(name);
}

QStringList CPerspectiveStore::names() const {
    return m_states.keys();
}

bool CPerspectiveStore::isEmpty() const {
    return m_states.isEmpty();
}

void CPerspectiveStore::clear() {
    m_states.clear();
}

void CPerspectiveStore::save(QSettings& settings) const {
    // Without this, elements past the new size would stay behind: saving two over five would leave
    // groups 3 to 5.
    settings.remove(ArrayKey);
    settings.beginWriteArray(ArrayKey, int(m_states.size()));
    int index = 0;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        settings.setArrayIndex(index++);
        settings.setValue(NameKey, it.key());
        settings.setValue(StateKey, it.value());
    }
    settings.endArray();
}

int CPerspectiveStore::load(QSettings& settings, const std::function<bool(const QByteArray&)>& isValidState) {
    m_states.clear();
    const int announcedSize = settings.beginReadArray(ArrayKey);
    // Asked before the first setArrayIndex, while the child groups are still the element numbers.
    const QList<int> indices = presentElementIndices(settings.childGroups(), announcedSize);
    if (announcedSize > indices.size())
        qWarning("Perspectives: the settings announce %d perspectives but hold %d", announcedSize,
                 int(indices.size()));
    for (int index : indices) {
        settings.setArrayIndex(index);
        const QString name = settings.value(NameKey).toString();
        const QByteArray state = settings.value(StateKey).toByteArray();
        if (name.isEmpty())
            qWarning("Perspectives: skipped element %d, it has no name", index + 1);
        else if (!isValidState(state))
            qWarning("Perspectives: skipped \"%s\", its layout state is invalid", qUtf8Printable(name));
        else
            m_states.insert(name, state);
    }
    settings.endArray();
    // Counts distinct names, so it can be lower than the number of accepted elements.
    return int(m_states.size());
}

bool CPerspectiveStore::operator==(const CPerspectiveStore& other) const {
    return m_states == other.m_states;
}

} // namespace mvx

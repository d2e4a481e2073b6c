#pragma once

// The demo asks and warns through modal dialogs; a run with no user rejects
// each one as soon as its event loop turns, instead of waiting forever.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace ModalDialogs {

inline void rejectWhileRunning() {
    static QTimer* timer = [] {
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        t->start(0);
        return t;
    }();
    Q_UNUSED(timer);
}

} // namespace ModalDialogs

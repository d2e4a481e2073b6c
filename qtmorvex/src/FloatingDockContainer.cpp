#include "FloatingDockContainer.h"

#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockWidget.h"
#include "FloatingTitleBar_p.h"
#include "WidgetDisposal.h"

#include <QtCore/QEvent>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QSizeGrip>

#include <functional>

namespace mvx {

namespace {

// Tells when the user lets go of what resizes the window.
class ReleaseWatcher : public QObject {
public:
    ReleaseWatcher(QWidget* watched, std::function<void()> released)
        : QObject(watched), m_released(std::move(released)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            m_released();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_released;
};

} // namespace

struct CFloatingDockContainer::Private {
    CDockManager* manager = nullptr;
    CDockContainerWidget* container = nullptr;
    internal::FloatingTitleBar* titleBar = nullptr;
    QSizeGrip* sizeGrip = nullptr;
    quint32 nodeId = 0;
};

CFloatingDockContainer::CFloatingDockContainer(CDockManager* dockManager)
    : QWidget(dockManager, Qt::Tool | Qt::FramelessWindowHint), d(new Private) {
    d->manager = dockManager;
    setObjectName(QStringLiteral("floatingDockContainer"));
    // The library draws the title bar: a native one does not tell when the
    // user drags it, and moving a window must be able to dock it.
    d->titleBar = new internal::FloatingTitleBar(this);
    d->container = new CDockContainerWidget(dockManager, this);
    d->container->setFloatingWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(d->titleBar);
    layout->addWidget(d->container, 1);
    // Frameless, the window resizes by its corner; the grip lies over the
    // content instead of taking a row of its own.
    d->sizeGrip = new QSizeGrip(this);
    d->sizeGrip->setObjectName(QStringLiteral("floatingSizeGrip"));
    // The layout takes the window's size once the resize ends.
    new ReleaseWatcher(d->sizeGrip, [this] { d->manager->floatingWidgetMoved(this); });
    updateWindowTitle();
    dockManager->registerFloatingWidget(this);
}

CFloatingDockContainer::~CFloatingDockContainer() {
    delete d;
}

CDockManager* CFloatingDockContainer::dockManager() const {
    return d->manager;
}

CDockContainerWidget* CFloatingDockContainer::dockContainer() const {
    return d->container;
}

QList<CDockWidget*> CFloatingDockContainer::dockWidgets() const {
    return d->container->dockWidgets();
}

void CFloatingDockContainer::dockBack() {
    d->manager->dockBack(this);
}

void CFloatingDockContainer::closeEvent(QCloseEvent* event) {
    // Closing the window closes its dock widgets; toggling one brings it
    // back. A window that goes because the application ends keeps them
    // open, so that a layout saved then is the one the user left.
    if (!d->manager->isApplicationEnding()) {
        d->manager->closeFloatingWidget(this);
        // Dock widgets that may not be closed keep their window.
        if (!d->container->openedDockAreas().isEmpty()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

bool CFloatingDockContainer::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        d->manager->raiseZOrder();
        CDockManager::raiseWindow(this);
        break;
    case QEvent::Show:
        // A window that appears lies on top.
        CDockManager::raiseWindow(this);
        break;
    case QEvent::NonClientAreaMouseButtonDblClick:
        if (d->manager->testManagerConfigFlag(CDockManager::DoubleClickUndocksWidget)) {
            internal::EventScope scope(this);
            dockBack();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CFloatingDockContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->sizeGrip->move(width() - d->sizeGrip->width(), height() - d->sizeGrip->height());
    d->sizeGrip->raise();
}

quint32 CFloatingDockContainer::nodeId() const {
    return d->nodeId;
}

void CFloatingDockContainer::setNodeId(quint32 id) {
    d->nodeId = id;
}

void CFloatingDockContainer::updateWindowTitle() {
    CDockWidget* current = nullptr;
    const QList<CDockAreaWidget*> areas = d->container->openedDockAreas();
    if (!areas.isEmpty())
        current = areas.first()->currentDockWidget();
    const bool useTitle =
        current && d->manager->testManagerConfigFlag(CDockManager::FloatingContainerHasWidgetTitle);
    const bool useIcon =
        current && d->manager->testManagerConfigFlag(CDockManager::FloatingContainerHasWidgetIcon);
    setWindowTitle(useTitle ? current->windowTitle() : QApplication::applicationDisplayName());
    setWindowIcon(useIcon ? current->icon() : QApplication::windowIcon());
    d->titleBar->setTitle(windowTitle(), useIcon ? current->icon() : QIcon());
    d->titleBar->closeButton()->setEnabled(!d->manager->isLayoutLocked());
}

void CFloatingDockContainer::updateForContent(bool hasOpenDockWidgets) {
    if (!hasOpenDockWidgets)
        hide();
    else if (isHidden())
        d->manager->showFloatingWidget(this);
}

} // namespace mvx

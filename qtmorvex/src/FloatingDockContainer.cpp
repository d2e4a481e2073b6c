#include "FloatingDockContainer.h"

#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockManager_p.h"
#include "DockWidget.h"
#include "FloatingResizeHandle_p.h"
#include "FloatingTitleBar_p.h"
#include "WidgetDisposal.h"
#include "WindowPlacement.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QPolygon>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QToolButton>

#include <functional>

namespace mvx {

namespace {

// Frameless, the window resizes from a margin this thick round its content;
// its corners reach further along the edges, to be easy to hit.
constexpr int ResizeMargin = 4;
constexpr int ResizeCornerLength = 16;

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
    QList<internal::FloatingResizeHandle*> resizeHandles;
    QSizeGrip* sizeGrip = nullptr;
    QTimer* resizeSettled = nullptr; // where the compositor resizes the window
    quint32 nodeId = 0;

    void createResizeHandles(QWidget* window) {
        const Qt::Edges sides[] = {Qt::LeftEdge,
                                   Qt::RightEdge,
                                   Qt::TopEdge,
                                   Qt::BottomEdge,
                                   Qt::TopEdge | Qt::LeftEdge,
                                   Qt::TopEdge | Qt::RightEdge,
                                   Qt::BottomEdge | Qt::LeftEdge,
                                   Qt::BottomEdge | Qt::RightEdge};
        for (const Qt::Edges edges : sides)
            resizeHandles.append(new internal::FloatingResizeHandle(edges, window));
        // The grip takes its corner only, and of that only the triangle
        // below its diagonal: what lies further in (a scroll bar's arrow)
        // stays the content's.
        sizeGrip = new QSizeGrip(window);
        sizeGrip->setObjectName(QStringLiteral("floatingSizeGrip"));
        const QSize size = sizeGrip->sizeHint();
        sizeGrip->resize(size);
        sizeGrip->setMask(QRegion(QPolygon(
            {QPoint(size.width(), 0), QPoint(size.width(), size.height()), QPoint(0, size.height())})));
    }

    QList<QWidget*> resizers() const {
        QList<QWidget*> all{sizeGrip};
        for (internal::FloatingResizeHandle* handle : resizeHandles)
            all.append(handle);
        return all;
    }

    void placeResizeHandles(QWidget* window) {
        const bool resizable = !window->isMaximized() && !window->isFullScreen();
        for (internal::FloatingResizeHandle* handle : std::as_const(resizeHandles)) {
            handle->setVisible(resizable);
            handle->place(ResizeMargin, ResizeCornerLength);
        }
        sizeGrip->move(window->width() - sizeGrip->width(), window->height() - sizeGrip->height());
        sizeGrip->raise();
    }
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
    layout->setContentsMargins(ResizeMargin, ResizeMargin, ResizeMargin, ResizeMargin);
    layout->setSpacing(0);
    layout->addWidget(d->titleBar);
    layout->addWidget(d->container, 1);
    d->createResizeHandles(this);
    // The layout takes the window's size once a resize ends.
    for (QWidget* resizer : d->resizers())
        new ReleaseWatcher(resizer, [this] { DockManagerPrivate::get(d->manager)->floatingWidgetMoved(this); });
    if (!internal::canPlaceWindows()) {
        // The compositor resizes the window and tells no one when it is
        // done: the layout takes the size once it stops changing.
        d->resizeSettled = new QTimer(this);
        d->resizeSettled->setSingleShot(true);
        d->resizeSettled->setInterval(300);
        connect(d->resizeSettled, &QTimer::timeout, this, [this] {
            if (!isMaximized() && !isFullScreen())
                DockManagerPrivate::get(d->manager)->floatingWidgetMoved(this);
        });
    }
    updateWindowTitle();
    DockManagerPrivate::get(dockManager)->registerFloatingWidget(this);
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
    DockManagerPrivate::get(d->manager)->dockBack(this);
}

void CFloatingDockContainer::closeEvent(QCloseEvent* event) {
    // Closing the window closes its dock widgets; toggling one brings it
    // back. A window that goes because the application ends keeps them
    // open, so that a layout saved then is the one the user left.
    if (!DockManagerPrivate::isApplicationEnding()) {
        DockManagerPrivate::get(d->manager)->closeFloatingWidget(this);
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
        DockManagerPrivate::get(d->manager)->raiseZOrder();
        DockManagerPrivate::raiseWindow(this);
        break;
    case QEvent::Show:
        // A window that appears lies on top.
        DockManagerPrivate::raiseWindow(this);
        break;
    case QEvent::WindowStateChange:
        d->placeResizeHandles(this);
        d->titleBar->updateMaximizeButton();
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
    d->placeResizeHandles(this);
    if (d->resizeSettled)
        d->resizeSettled->start();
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
        DockManagerPrivate::get(d->manager)->showFloatingWidget(this);
}

} // namespace mvx

#include "FloatingDockContainer_p.h"

#include "DockAreaWidget.h"
#include "DockContainerWidget_p.h"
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

void FloatingDockContainerPrivate::createResizeHandles() {
    const Qt::Edges sides[] = {Qt::LeftEdge,
                               Qt::RightEdge,
                               Qt::TopEdge,
                               Qt::BottomEdge,
                               Qt::TopEdge | Qt::LeftEdge,
                               Qt::TopEdge | Qt::RightEdge,
                               Qt::BottomEdge | Qt::LeftEdge,
                               Qt::BottomEdge | Qt::RightEdge};
    for (const Qt::Edges edges : sides)
        resizeHandles.append(new internal::FloatingResizeHandle(edges, q));
    // The grip takes its corner only, and of that only the triangle
    // below its diagonal: what lies further in (a scroll bar's arrow)
    // stays the content's.
    sizeGrip = new QSizeGrip(q);
    sizeGrip->setObjectName(QStringLiteral("floatingSizeGrip"));
    const QSize size = sizeGrip->sizeHint();
    sizeGrip->resize(size);
    sizeGrip->setMask(QRegion(
        QPolygon({QPoint(size.width(), 0), QPoint(size.width(), size.height()), QPoint(0, size.height())})));
}

QList<QWidget*> FloatingDockContainerPrivate::resizers() const {
    QList<QWidget*> all{sizeGrip};
    for (internal::FloatingResizeHandle* handle : resizeHandles)
        all.append(handle);
    return all;
}

void FloatingDockContainerPrivate::placeResizeHandles() {
    const bool resizable = !q->isMaximized() && !q->isFullScreen();
    for (internal::FloatingResizeHandle* handle : std::as_const(resizeHandles)) {
        handle->setVisible(resizable);
        handle->place(ResizeMargin, ResizeCornerLength);
    }
    sizeGrip->move(q->width() - sizeGrip->width(), q->height() - sizeGrip->height());
    sizeGrip->raise();
}

FloatingDockContainerPrivate* CFloatingDockContainer::*FloatingDockContainerPrivate::s_d = nullptr;

CFloatingDockContainer::CFloatingDockContainer(CDockManager* dockManager)
    : QWidget(dockManager, Qt::Tool | Qt::FramelessWindowHint), d(new FloatingDockContainerPrivate(this)) {
    FloatingDockContainerPrivate::locate(&CFloatingDockContainer::d);
    d->manager = dockManager;
    setObjectName(QStringLiteral("floatingDockContainer"));
    // The library draws the title bar: a native one does not tell when the
    // user drags it, and moving a window must be able to dock it.
    d->titleBar = new internal::FloatingTitleBar(this);
    d->container = new CDockContainerWidget(dockManager, this);
    DockContainerWidgetPrivate::get(d->container)->floating = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ResizeMargin, ResizeMargin, ResizeMargin, ResizeMargin);
    layout->setSpacing(0);
    layout->addWidget(d->titleBar);
    layout->addWidget(d->container, 1);
    d->createResizeHandles();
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
    d->updateWindowTitle();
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
        d->placeResizeHandles();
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
    d->placeResizeHandles();
    if (d->resizeSettled)
        d->resizeSettled->start();
}

void FloatingDockContainerPrivate::updateWindowTitle() {
    CDockWidget* current = nullptr;
    const QList<CDockAreaWidget*> areas = container->openedDockAreas();
    if (!areas.isEmpty())
        current = areas.first()->currentDockWidget();
    const bool useTitle =
        current && manager->testManagerConfigFlag(CDockManager::FloatingContainerHasWidgetTitle);
    const bool useIcon =
        current && manager->testManagerConfigFlag(CDockManager::FloatingContainerHasWidgetIcon);
    q->setWindowTitle(useTitle ? current->windowTitle() : QApplication::applicationDisplayName());
    q->setWindowIcon(useIcon ? current->icon() : QApplication::windowIcon());
    titleBar->setTitle(q->windowTitle(), useIcon ? current->icon() : QIcon());
    titleBar->closeButton()->setEnabled(!manager->isLayoutLocked());
}

void FloatingDockContainerPrivate::updateForContent(bool hasOpenDockWidgets) {
    if (!hasOpenDockWidgets)
        q->hide();
    else if (q->isHidden())
        DockManagerPrivate::get(manager)->showFloatingWidget(q);
}

} // namespace mvx

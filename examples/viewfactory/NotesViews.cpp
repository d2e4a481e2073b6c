/*
 * Gives the docking library its own title bars and tabs through a factory. A title bar's button
 * emits a request carrying its dock area, which the factory connects to its m_newNote handler. A
 * tab watches its dock widget and paints a dot while that is modified.
 */
#include "NotesViews.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <qtmorvex/DockWidget.h>

NotesTitleBar::NotesTitleBar(mvx::CDockAreaWidget* area) : mvx::CDockAreaTitleBar(area) {
    m_newNote = new QToolButton(this);
    m_newNote->setObjectName(QStringLiteral("newNoteButton"));
    m_newNote->setText(tr("+"));
    m_newNote->setToolTip(tr("New Note"));
    m_newNote->setAutoRaise(true);
    m_newNote->setFocusPolicy(Qt::TabFocus);
    connect(m_newNote, &QToolButton::clicked, this, [this] { Q_EMIT newNoteRequested(dockAreaWidget()); });
    addWidget(m_newNote);
}

NoteTab::NoteTab(mvx::CDockWidget* dockWidget) : mvx::CDockWidgetTab(dockWidget, dockWidget) {
    setObjectName(QStringLiteral("noteTab"));
    // The tab is made with its dock widget: it listens for the changes of
    // the windowModified property from then on.
    dockWidget->installEventFilter(this);
}

bool NoteTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dockWidget() && event->type() == QEvent::ModifiedChange) {
        // The flag is kept here because paintEvent() reads it; update() asks for that repaint.
        m_modified = dockWidget()->isWindowModified();
        update();
    }
    return mvx::CDockWidgetTab::eventFilter(watched, event);
}

void NoteTab::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the dot lies on top of the tab.
    mvx::CDockWidgetTab::paintEvent(event);
    if (!m_modified)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    // Centred vertically at the left edge: in a tab 25 pixels high the dot starts at 10.
    const int diameter = 5;
    painter.drawEllipse(QRect(1, (height() - diameter) / 2, diameter, diameter));
}

mvx::CDockAreaTitleBar* NotesViewFactory::createDockAreaTitleBar(mvx::CDockAreaWidget* dockArea) {
    auto* titleBar = new NotesTitleBar(dockArea);
    // With the title bar as context object the connection ends when the bar is destroyed.
    QObject::connect(titleBar, &NotesTitleBar::newNoteRequested, titleBar, m_newNote);
    return titleBar;
}

mvx::CDockWidgetTab* NotesViewFactory::createDockWidgetTab(mvx::CDockWidget* dockWidget) {
    return new NoteTab(dockWidget);
}

#pragma once

/// Every public header of the library at once.

#include "DockAreaTitleBar.h"
#include "DockAreaWidget.h"
#include "DockContainerWidget.h"
#include "DockManager.h"
#include "DockSplitter.h"
#include "DockViewFactory.h"
#include "DockWidget.h"
#include "DockWidgetArea.h"
#include "DockWidgetTab.h"
#include "Export.h"
#include "FloatingDockContainer.h"
#include "LayoutAreaState.h"
#include "LayoutFloatingState.h"
#include "LayoutNodeState.h"
#include "LayoutState.h"
#include "LayoutStateCodec.h"
#include "PerspectiveStore.h"
#include "Translator.h"
#include "Version.h"

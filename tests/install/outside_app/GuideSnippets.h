#pragma once

namespace mvx {
class CDockManager;
} // namespace mvx

class QMenu;

// The API guide's snippets of the central area, the dock widget factory and
// the layout lock, built against the installed library; each says whether
// it did what the guide says.
bool centralDocumentArea(mvx::CDockManager* manager);
bool factoryRestoresDocuments(mvx::CDockManager* manager);
bool lockFromAViewMenu(mvx::CDockManager* manager, QMenu* viewMenu);

#pragma once

#include <QtCore/qglobal.h>

/// Marks the library's public symbols: exported while the library builds,
/// imported by applications.
#if defined(MVX_BUILD_LIBRARY)
#define MVX_EXPORT Q_DECL_EXPORT
#else
#define MVX_EXPORT Q_DECL_IMPORT
#endif

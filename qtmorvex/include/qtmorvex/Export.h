#pragma once

#include <QtCore/qglobal.h>

#if defined(MVX_BUILD_LIBRARY)
#define MVX_EXPORT Q_DECL_EXPORT
#else
#define MVX_EXPORT Q_DECL_IMPORT
#endif

#pragma once

#include <QtGlobal>

// Marks what the control library offers to the programs; everything else
// stays inside libMx3DLib.so.
#if defined(MX3DLIB_BUILDING)
#define MX3DLIB_EXPORT Q_DECL_EXPORT
#else
#define MX3DLIB_EXPORT Q_DECL_IMPORT
#endif

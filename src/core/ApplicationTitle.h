#pragma once

#include "core/BuildConfig.h"

#include <QString>

// The application title, "Quillery V2.0": the window shows it when no work runs.
inline QString ApplicationTitle()
{
    return QString::fromLatin1(BuildConfig::applicationTitle);
}

// What a row of a data-driven test does to its disk before the menu starts on it.
#pragma once

#include <QMetaType>
#include <functional>

#include "temporary_disk.h"

using Disk_Setup = std::function<void(Temporary_Disk&)>;

Q_DECLARE_METATYPE(Disk_Setup)

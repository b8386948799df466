// The built demo Ovu program: a real executable for tests that need a program that starts.
#pragma once

#include <QByteArray>

// Its bytes, for Temporary_Disk::Write_Program. Run with QUORVANE_DEMO_EXIT set, it exits at
// once; with QUORVANE_DEMO_RECORD naming a file, it appends its name and working folder to it.
QByteArray Demo_Program();

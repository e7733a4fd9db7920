#pragma once

#include <QString>

// The part of the scratch folder that belongs to this run of a program: made at first
// use as "<scratch>/quillery-<process id>-<random>", removed at the end of the run. Several
// programs on one home (the window and command lines) each keep to their own; what a run
// that ended without removing its part left behind is removed at the next first use.
namespace RunScratch {

// This run's folder below `scratchDir`; empty when it cannot be made.
QString folder(const QString& scratchDir);
// Removes this run's folder with everything in it, and the scratch folder when that
// leaves it empty.
void remove(const QString& scratchDir);
// Leaves this run's folder where it is, for good: neither the end of this run nor a later
// run removes it. False when it could not be marked as kept (it is then removed as usual).
bool keep(const QString& scratchDir);

}  // namespace RunScratch

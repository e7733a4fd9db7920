#pragma once

#include <QStringList>

// What running a program to its end cost, its output thrown away.
struct ChildCost {
    double wallMs = -1;
    double cpuMs = -1;  // user and system time of the program and its own children
    int exitStatus = -1;

    bool ran() const { return exitStatus == 0; }
};
ChildCost RunChild(const QString& program, const QStringList& arguments);
// The best of a few runs, so that a passing stall of the machine does not count.
ChildCost BestOfRuns(int runs, const QString& program, const QStringList& arguments);

// A program beside the benchmark (quillery-cli, quillery).
QString ProgramBeside(const char* name);

// Processor time of this process and of the children it has waited for.
double CpuMsSoFar();

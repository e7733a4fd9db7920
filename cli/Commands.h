#pragma once

struct CliContext;

// Subcommand entry points; each returns the process exit status.
int runPaths(CliContext& context);

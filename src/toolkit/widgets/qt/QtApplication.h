// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The executable as the kernel's link names it or, where that cannot be read (no /proc), the path
// the process was started with, made absolute: never just the current folder.
std::string RunningExecutable(const char* KernelLink = "/proc/self/exe");

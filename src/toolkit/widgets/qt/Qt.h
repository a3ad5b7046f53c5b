// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

#include <cstdint>
#include <string>

class QKeyEvent;
class QWidget;
class TControl;
class TForm;
struct TFont;
enum class TKey : std::uint16_t;

// The Qt widget that shows a control or a window, for the back end and its test driver.
QWidget& Widget(const TControl& Control);
QWidget& Widget(const TForm& Form);

QFont ToQFont(const TFont& Font);

// A key as the class library names it and as Qt does; an event's key also by its place.
TKey KeyOf(int QtKey);
TKey KeyOf(const QKeyEvent& Key);
int QtKeyOf(TKey Key);

// The executable as the kernel's link names it or, where that cannot be read (no /proc), the path
// the process was started with, made absolute: never just the current folder.
std::string RunningExecutable(const char* KernelLink = "/proc/self/exe");

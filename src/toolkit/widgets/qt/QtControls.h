// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

class QWidget;
class TControl;
class TForm;
struct TFont;

// The Qt widget that shows a control or a window, for the back end and its test driver.
QWidget& Widget(const TControl& Control);
QWidget& Widget(const TForm& Form);

QFont ToQFont(const TFont& Font);
